#pragma once
// One screen of the program. Each scene creates its successor in its own Update; the App
// takes it over, releases and deletes the old scene, and loads the new one.

#include <vector>

class App;
struct ClickPlace;

class Scene {
  public:
    Scene();
    virtual ~Scene();

    // Loads the scene's files and sets its first state; nonzero on success. A failure names the
    // file through SetFailedFile.
    virtual int Load(App& app) = 0;
    // One frame: 0 stay, 1 switch to NextScene(), -1 end the program.
    virtual int Update(App& app) = 0;
    // Draws one frame between the renderer's frame begin and end.
    virtual int Draw(App& app) = 0;
    // Gives back what Load took. The default has nothing to give back.
    virtual int Release(App& app);
    // Adds the places besides the on-screen buttons that take clicks now, for the keyboard's
    // pointer. The default has none.
    virtual void AddClickPlaces(App& app, std::vector<ClickPlace>& places);

    Scene* NextScene() const { return nextScene; }
    const char* FailedFile() const { return failedFile; }
    // Stores `name` (1 on success); a name of 1024 bytes or more is refused with 0.
    int SetFailedFile(const char* name);

  protected:
    // Owned until the App takes it; the destructor leaves it alone.
    Scene* nextScene = nullptr;
    char failedFile[1024];
};
