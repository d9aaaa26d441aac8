#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A small burst or stream of particles from the centre of its element, in canvas units: each
// flies off at a random angle within the spread around `direction` (degrees, 90 = up) and a
// random speed, falls with gravity, and fades from startColor to endColor and from startSize
// to endSize over its lifetime. Drawn as circles, or as the sprite when one is set.
class ParticleEffect : public Graphic {
public:
    int burst = 24;      // particles made by Play()
    float rate = 0;      // particles per second while playing (0: the burst only)
    float duration = 1;  // seconds a stream plays
    float lifetime = 0.8f;
    Vector2 speed{200, 420};  // min, max
    float direction = 90;
    float spread = 360;
    float gravity = -600;
    float startSize = 16, endSize = 4;
    Color startColor{0.902f, 0.624f, 0.f, 1.f};
    Color endColor{0.902f, 0.624f, 0.f, 0.f};
    Sprite sprite;
    bool playOnAwake = false;

    ParticleEffect() { raycastTarget = false; }
    void Play();
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    void OnEnable() override;
    void Update() override;
    void Draw(UIDrawContext& ctx) override;
    static void Register();

private:
    void Emit();
    struct Particle {
        Vector2 pos, vel;
        float age, life;
    };
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_playTime = 0, m_emitDebt = 0;
};

}  // namespace engine
