#include "app/Scene.h"

#include <cstring>

Scene::Scene() {
    std::memset(failedFile, 0, sizeof failedFile);
}

Scene::~Scene() = default;

int Scene::Release(App&) {
    return 1;
}

void Scene::AddClickPlaces(App&, std::vector<ClickPlace>&) {}

int Scene::SetFailedFile(const char* name) {
    std::size_t length = std::strlen(name);
    // A refused name leaves the earlier one in place.
    if (length >= sizeof failedFile)
        return 0;
    std::memcpy(failedFile, name, length + 1);
    return 1;
}
