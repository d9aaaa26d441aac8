/*
 * Ties each object to a shared life token and passes destruction requests on to World, after
 * filtering out null and already destroyed objects.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

Object::Object() : life_(std::make_shared<detail::LifeToken>(this)) {}

Object::~Object() {
    // Handles may keep the token longer than the object lives, so it must read dead however the
    // object came to be deleted.
    life_->alive = false;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed())
        return;
    detail::World::Get().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    detail::World::Get().DestroyNow(object);
}

bool Object::CancelDestroy(Object* object) {
    if (!object || object->IsDestroyed())
        return false;
    return detail::World::Get().CancelDelayed(object);
}

bool Object::DestroyPending(Object* object) {
    if (!object || object->IsDestroyed())
        return false;
    return detail::World::Get().HasDelayed(object);
}

}  // namespace engine
