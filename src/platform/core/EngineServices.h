// What objects, behaviours and built-in components need of the engine: they include this, not Engine.h,
// and the engine implements it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mm {

class Component;
class GameObject;
class Platform;
class RoutineScheduler;

enum class FramePhase { Input, Tweens, Late };

class EngineServices {
public:
    // The engine's (Engine::get()).
    static EngineServices& get();

    virtual Platform& platform() = 0;
    virtual RoutineScheduler& routines() = 0;
    virtual void addSystem(FramePhase phase, const std::string& name, std::function<void(float dt)> fn) = 0;
    virtual GameObject* find(std::string_view name) const = 0;
    virtual void forEachObject(const std::function<void(GameObject&)>& fn) const = 0;

protected:
    ~EngineServices() = default;

private:
    friend class GameObject;
    // A live object left without a parent is a root; a parent given to a root takes it out.
    virtual void addRoot(std::shared_ptr<GameObject> obj) = 0;
    virtual void removeRoot(const std::shared_ptr<GameObject>& obj) = 0;
    // A removed component goes at the end of the frame.
    virtual void removeLater(std::weak_ptr<GameObject> owner, Component* c) = 0;
};

}  // namespace mm
