#pragma once
// What the scenes share: the folder their animations come from (the image plug-ins' is the App's),
// and the loading of their pictures and animations.

#include "anim/AnimPlayer.h"
#include "app/App.h"
#include "app/Scene.h"
#include "graphics/Screen.h"

inline constexpr const char* AnimFolder = "AMK";

// `result`, with `failedName` as the scene's failed file when it is 0.
inline int NameIfFailed(Scene& scene, int result, const char* failedName) {
    if (!result)
        scene.SetFailedFile(failedName);
    return result ? 1 : 0;
}

// Reads AMK\\<fileName> with the App's devices (the sound device is absent when sound failed to
// start): into a bare animation, or into a player that then rests at frame 0. On failure the
// scene names `failedName`, which is not always the path read: each scene reports the name the
// game has always shown for it.
inline int ReadSceneAnim(Scene& scene, AnimData& anim, App& app, const char* fileName,
                         const char* failedName) {
    return NameIfFailed(scene,
                        anim.Read(app.renderer.Device(), app.sound.device.get(), fileName,
                                  AnimFolder, PluginFolder, PluginExtension),
                        failedName);
}
inline int LoadSceneAnim(Scene& scene, AnimPlayer& anim, App& app, const char* fileName,
                         const char* failedName) {
    return NameIfFailed(scene,
                        anim.Load(app.renderer.Device(), app.sound.device.get(), fileName,
                                  AnimFolder, PluginFolder, PluginExtension),
                        failedName);
}

// Loads a picture into a texture slot; on failure the scene names the file.
inline int LoadScenePicture(Scene& scene, Renderer& renderer, int slot, const char* path) {
    return NameIfFailed(scene, renderer.LoadTexture(slot, path), path);
}

// Loads a picture that fills the screen, and its region over the whole of it.
inline int LoadScreenPicture(Scene& scene, Renderer& renderer, int slot, int region,
                             const char* path) {
    if (!LoadScenePicture(scene, renderer, slot, path))
        return 0;
    renderer.DefineRegion(region, slot, 0, 0, ScreenWidth, ScreenHeight);
    return 1;
}
