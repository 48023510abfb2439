#pragma once
// Makes the ending scene (null when it cannot be allocated). A won match hands over to it.

class Scene;

Scene* MakeEndingScene();
