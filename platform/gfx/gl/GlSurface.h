#pragma once
// The window side of an OpenGL device: its context and the drawable that presents the frames.
// The desktop has an SDL window, the browser a canvas; the device draws the same on both.

class GlSurface {
  public:
    virtual ~GlSurface() = default;  // deletes the context
    // Makes the context current; false when the drawable has gone.
    virtual bool MakeCurrent() = 0;
    // The drawable's size in pixels.
    virtual void DrawableSize(int& width, int& height) = 0;
    // Shows the finished frame.
    virtual void Swap() = 0;
    // 1: presenting waits for the vertical blank; a driver that refuses simply does not wait.
    virtual void SetSwapInterval(int interval) = 0;
    // Whether something outside the device may have spoiled the picture shown since the last
    // call (uncovered, shown again, resized, switched to or from full screen): the next present
    // then shows even an unchanged frame. A change of the drawable's size is seen anyway.
    virtual bool TakeSpoiled() = 0;
};
