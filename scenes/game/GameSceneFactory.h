#pragma once
// Makes a fresh match scene (null when it cannot be allocated). The story scene and a lost
// match hand over to it.

class Scene;

Scene* MakeGameScene();
