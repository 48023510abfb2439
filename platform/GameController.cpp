/*
 * Turns controller input into the mouse messages the game already understands. Device events fill
 * and empty a map of open controllers, button events become clicks at a shared pointer position,
 * and a polled step moves that pointer from the sticks and d-pads. Real mouse positions overwrite
 * the same pointer, so both devices carry on from one place. All of it lives in one unguarded
 * static state, so the calls belong on one thread. Controllers are opened only when their added
 * events are passed in, so initialisation and event translation must come before moves can appear.
 */
#include "platform/GameController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/KeyEvents.h"

namespace {

// The stick's rest: deflections inside it are noise.
constexpr double DeadZone = 0.2;
// Pixels per second at full deflection: the start, and the top reached after Ramp seconds.
constexpr double StartSpeed = 300, TopSpeed = 1400, Ramp = 0.6;
// Moves are sent at most this often, in milliseconds (the main loop passes every millisecond).
constexpr Uint64 MoveInterval = 8;

struct ControllerState {
    bool initialised = false;
    std::map<SDL_JoystickID, SDL_GameController*> open;
    // Kept as fractions, because a gentle push may move less than a pixel per step; whole numbers
    // would lose that motion.
    double x = 400, y = 300;  // the pointer, in back-buffer pixels
    int width = 800, height = 600;
    Uint64 lastStep = 0;
    double heldSeconds = 0;
    bool backDown = false, startDown = false;
};
ControllerState state;

void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    // Keyed by instance ID, since the removal event names a controller by that and not by the
    // device index used to open it.
    if (controller)
        state.open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
}

void Close(SDL_JoystickID id) {
    auto found = state.open.find(id);
    if (found == state.open.end())
        return;
    SDL_GameControllerClose(found->second);
    state.open.erase(found);
}

double Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // The negative end reaches -32768, slightly beyond -1 after the division; the min below brings
    // it back to full deflection.
    double value = SDL_GameControllerGetAxis(controller, axis) / 32767.0;
    if (std::fabs(value) < DeadZone)
        return 0;
    // Past the dead zone the speed grows from 0, with fine control near the rest.
    double past = (std::fabs(value) - DeadZone) / (1 - DeadZone);
    // Squaring gives the fine control: a deflection of 0.6 is halfway past the dead zone, 0.5, and
    // yields 0.25. copysign restores the direction the square lost.
    return std::copysign(std::min(1.0, past * past), value);
}

// The direction all controllers ask for, each component -1 to 1.
void Direction(double& dx, double& dy) {
    dx = dy = 0;
    for (const auto& entry : state.open) {
        SDL_GameController* controller = entry.second;
        dx += Axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        dy += Axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        auto pressed = [&](SDL_GameControllerButton button) {
            return SDL_GameControllerGetButton(controller, button) ? 1.0 : 0.0;
        };
        dx += pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        dy += pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - pressed(SDL_CONTROLLER_BUTTON_DPAD_UP);
    }
    // Stick, d-pad and several controllers add up, so the sum is limited per axis; opposite pushes
    // cancel out.
    dx = std::clamp(dx, -1.0, 1.0);
    dy = std::clamp(dy, -1.0, 1.0);
}

Message AtPointer(std::uint32_t number) {
    return {number, 0, PackPoint(static_cast<int>(state.x), static_cast<int>(state.y))};
}

}  // namespace

bool InitGameControllers() {
    // Repeated calls start the subsystem once, matching the single quit in
    // ShutdownGameControllers.
    if (state.initialised)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    state.initialised = true;
    // Controllers already there arrive as added events too.
    return true;
}

void ShutdownGameControllers() {
    if (!state.initialised)
        return;
    // Controllers are closed while their subsystem is still running, and the map is emptied so no
    // closed pointer remains in it.
    for (const auto& [id, controller] : state.open)
        SDL_GameControllerClose(controller);
    state.open.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    state.initialised = false;
}

void NoteMousePosition(int x, int y, int width, int height) {
    state.x = std::clamp(x, 0, std::max(0, width - 1));
    state.y = std::clamp(y, 0, std::max(0, height - 1));
    state.width = width;
    state.height = height;
}

bool TranslateControllerEvent(const SDL_Event& event, Message& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event, which is a device index; for a removed event it is an instance
            // ID. Open and Close each expect their own kind.
            Open(event.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    out = AtPointer(down ? MessageLeftButtonDown : MessageLeftButtonUp);
                    return true;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_X:
                    out = AtPointer(down ? MessageRightButtonDown : MessageRightButtonUp);
                    return true;
                case SDL_CONTROLLER_BUTTON_BACK:
                    state.backDown = down;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    state.startDown = down;
                    break;
                default:
                    return false;
            }
            // Fires on the press that completes the pair, in either order. Releases only update
            // the flags, so letting go sends nothing.
            if (down && state.backDown && state.startDown)
                LatchEscapePress();
            return false;
        }
        default:
            return false;
    }
}

bool NextControllerMove(Message& out) {
    if (state.open.empty())
        return false;
    Uint64 now = SDL_GetTicks64();
    // Returning without touching lastStep lets short waits add up until a full interval has
    // passed.
    if (now - state.lastStep < MoveInterval)
        return false;
    // The cap keeps the pointer from leaping after a stall: a gap of two seconds counts as 0.1.
    double seconds = std::min(0.1, (now - state.lastStep) / 1000.0);
    state.lastStep = now;
    double dx, dy;
    Direction(dx, dy);
    if (dx == 0 && dy == 0) {
        // Letting go resets the ramp, so the next push starts slowly again.
        state.heldSeconds = 0;
        return false;
    }
    state.heldSeconds += seconds;
    // After 0.3 seconds held, half of Ramp, the speed is 300 + 1100 * 0.5 = 850 pixels per second.
    double speed = StartSpeed + (TopSpeed - StartSpeed) * std::min(1.0, state.heldSeconds / Ramp);
    int oldX = static_cast<int>(state.x), oldY = static_cast<int>(state.y);
    state.x = std::clamp(state.x + dx * speed * seconds, 0.0, state.width - 1.0);
    state.y = std::clamp(state.y + dy * speed * seconds, 0.0, state.height - 1.0);
    // No message is sent until a whole pixel is crossed, but the fraction is already stored. At
    // 0.25 deflection and 300 pixels per second an 8 ms step adds 0.6 pixels, so some steps report
    // nothing.
    if (static_cast<int>(state.x) == oldX && static_cast<int>(state.y) == oldY)
        return false;
    out = AtPointer(MessageMouseMove);
    return true;
}
