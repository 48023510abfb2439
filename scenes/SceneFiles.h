#pragma once
// What the scenes share: the folder their animations come from (the image plug-ins' is the App's),
// and the loading of their pictures and animations.

#include "anim/AnimPlayer.h"
#include "app/App.h"
#include "app/Scene.h"

inline constexpr const char* AnimFolder = "AMK";

// Reads AMK\\<fileName> with the App's devices (the sound device is absent when sound failed to
// start): into a bare animation, or into a player that then rests at frame 0. On failure the
// scene names `failedName`, which is not always the path read: each scene reports the name the
// game has always shown for it.
inline int ReadSceneAnim(Scene& scene, AnimData& anim, App& app, const char* fileName,
                         const char* failedName) {
    if (anim.Read(app.renderer.Device(), app.sound.device.get(), fileName, AnimFolder, PluginFolder,
                  PluginExtension))
        return 1;
    scene.SetFailedFile(failedName);
    return 0;
}
inline int LoadSceneAnim(Scene& scene, AnimPlayer& anim, App& app, const char* fileName,
                         const char* failedName) {
    if (anim.Load(app.renderer.Device(), app.sound.device.get(), fileName, AnimFolder, PluginFolder,
                  PluginExtension))
        return 1;
    scene.SetFailedFile(failedName);
    return 0;
}

// Loads a picture into a texture slot; on failure the scene names the file.
inline int LoadScenePicture(Scene& scene, Renderer& renderer, int slot, const char* path) {
    if (renderer.LoadTexture(slot, path))
        return 1;
    scene.SetFailedFile(path);
    return 0;
}
