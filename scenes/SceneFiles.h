#pragma once
// What the scenes share: the folders their animations and image plug-ins
// come from, and the renderer's two drawing modes.

#include "anim/AnimPlayer.h"
#include "app/App.h"

inline constexpr const char* AnimFolder = "AMK";
inline constexpr const char* PluginFolder = ".\\SYSTEM";
inline constexpr const char* PluginExtension = "DLL";

// Reads AMK\\<fileName> with the App's devices (the sound device is absent when sound failed to
// start): into a bare animation, or into a player that then rests at frame 0.
inline int ReadSceneAnim(AnimData& anim, App& app, const char* fileName) {
    return anim.Read(app.renderer.Device(), app.sound.device.get(), fileName, AnimFolder,
                     PluginFolder, PluginExtension);
}
inline int LoadSceneAnim(AnimPlayer& anim, App& app, const char* fileName) {
    return anim.Load(app.renderer.Device(), app.sound.device.get(), fileName, AnimFolder,
                     PluginFolder, PluginExtension);
}
