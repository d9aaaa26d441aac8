/*
 * Simulates and draws particles that live in the element's local space, so those already in flight
 * move with it. Play() emits the burst and starts the clock; Update() adds the stream, then ages
 * and moves the particles and removes the expired; Draw() maps the rest to the screen. Stop()
 * halts emission only, and existing particles finish their lives.
 */
#include "engine/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr std::size_t kMaxParticles = 512;
}

void ParticleEffect::Emit() {
    if (m_particles.size() >= kMaxParticles)
        return;
    // The small addition keeps the upper bound above the lower when spread is 0; the speed range
    // below has it for equal speeds.
    float a =
        (direction + Random::Range(-spread * 0.5f, spread * 0.5f + 1e-4f)) * 3.14159265f / 180.f;
    float s = Random::Range(std::min(speed.x, speed.y), std::max(speed.x, speed.y) + 1e-4f);
    // The floor of 0.05 s also keeps Draw() from dividing by a zero life.
    m_particles.push_back(
        {{0, 0}, {std::cos(a) * s, std::sin(a) * s}, 0.f, std::max(0.05f, lifetime)});
}

// Restarts the clock without clearing m_particles, so a second Play() adds its burst to particles
// still in flight, up to kMaxParticles.
void ParticleEffect::Play() {
    m_playing = true;
    m_playTime = 0;
    m_emitDebt = 0;
    for (int i = 0; i < burst; ++i)
        Emit();
}

void ParticleEffect::OnEnable() {
    if (playOnAwake)
        Play();
}

void ParticleEffect::Update() {
    float dt = Time::deltaTime();
    if (m_playing) {
        m_playTime += dt;
        if (rate > 0) {
            // Fractions of a particle carry over: at rate 20 and dt 0.08 the debt is 1.6, so one
            // is emitted and 0.6 waits. The debt is paid down even when Emit() refuses at the cap,
            // so it does not pile up.
            m_emitDebt += rate * dt;
            while (m_emitDebt >= 1.f) {
                Emit();
                m_emitDebt -= 1.f;
            }
        }
        if (m_playTime >= duration || rate <= 0)
            m_playing = rate > 0 && m_playTime < duration;
    }
    for (Particle& p : m_particles) {
        p.age += dt;
        p.vel.y += gravity * dt;
        p.pos += p.vel * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.life; }),
                      m_particles.end());
}

void ParticleEffect::Draw(UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || m_particles.empty())
        return;
    const Transform& t = transform();
    float unit = t.lossyScale().x;
    for (const Particle& p : m_particles) {
        float k = p.age / p.life;
        Color c = Tint(Color::Lerp(startColor, endColor, k), Tint(color, ctx.tint));
        float size = (startSize + (endSize - startSize) * k) * unit;
        Vector3 w = t.TransformPoint({p.pos.x, p.pos.y, 0});
        // World y grows upwards and screen y downwards: with height 600, w.y 500 and size 16 the
        // top edge is 600 - 500 - 8 = 92.
        RectF dst{w.x - size * 0.5f, ctx.screenHeight - w.y - size * 0.5f, size, size};
        if (sprite)
            ctx.renderer.DrawImage(sprite.file, dst, c);
        else
            ctx.renderer.FillRoundedRect(dst, size * 0.5f, c);
    }
}

void ParticleEffect::Register() {
    auto reg = ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
    InheritedField(reg, "color", &Graphic::color);
    reg.Field("burst", &ParticleEffect::burst)
        .Field("rate", &ParticleEffect::rate)
        .Field("duration", &ParticleEffect::duration)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("sprite", &ParticleEffect::sprite)
        .Field("playOnAwake", &ParticleEffect::playOnAwake);
}

}  // namespace engine
