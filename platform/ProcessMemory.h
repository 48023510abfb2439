#pragma once
// Handing freed heap memory back to the system. No Windows counterpart: its heap gives large
// freed blocks back by itself.

// Pictures and sounds of megabytes come and go with every scene, and the allocator keeps what
// they leave in the heap for reuse (which keeps loading quick). Called once a scene has
// switched, this gives back what the new scene did not take, so memory follows the scene
// rather than the largest one so far.
void ReturnFreeMemoryToSystem();
