#pragma once
// The base of everything that lives in a scene: scene objects and their components.
// An object owns a life token that weak handles (`Ref<T>`) share; the token reads dead once
// the object is destroyed, so handles never dangle.

#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it. `alive` turns false when the object is
// destroyed (at the end of the frame in which Destroy was asked, or at once by DestroyImmediate).
struct LifeToken {
    explicit LifeToken(Object* o) : object(o) {}
    Object* object;
    bool alive = true;
};
class World;
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The name of the scene object (a component answers its object's name).
    virtual const std::string& name() const = 0;

    // True once the object is really gone (handles read null from then on).
    bool IsDestroyed() const { return !life_->alive; }
    // True from the Destroy call until the object is gone.
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return life_; }

    // Destroys the object (a scene object with its children and components, or one
    // component) at the end of the current frame, or `delaySeconds` of game time later.
    // Null or already destroyed objects are ignored.
    static void Destroy(Object* object, float delaySeconds = 0);
    // Destroys at once, with OnDisable/OnDestroy. Not for use inside that object's callbacks.
    static void DestroyImmediate(Object* object);
    // Withdraws the delayed destructions asked for the object that are not yet due; one
    // already under way (due, or asked without delay) goes on. Whether one was withdrawn.
    static bool CancelDestroy(Object* object);
    // Whether a delayed destruction of the object is waiting.
    static bool DestroyPending(Object* object);

protected:
    Object();

private:
    friend class detail::World;
    std::shared_ptr<detail::LifeToken> life_;
    bool destroying_ = false;
    bool dying_ = false;  // its destruction has begun (callbacks running)
};

// Free spellings of the same operations.
inline void Destroy(Object* object, float delaySeconds = 0) {
    Object::Destroy(object, delaySeconds);
}
inline void DestroyImmediate(Object* object) {
    Object::DestroyImmediate(object);
}
inline bool CancelDestroy(Object* object) {
    return Object::CancelDestroy(object);
}

}  // namespace engine
