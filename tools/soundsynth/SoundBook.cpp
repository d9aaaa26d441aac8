/*
 * Builds a set of short sound effects and one music loop purely by calculation, without any input
 * files. A recipe creates a Synth of a chosen length, adds tones and noise bursts to its buffer,
 * may run an echo over it, scales the peak and returns 16-bit samples. That order matters: the
 * echo only repeats what is already in the buffer, and scaling comes last so that the echo counts
 * towards the peak. Pluck gives the usual tone shape, which many recipes then adjust, and the list
 * at the end ties the recipes to their names.
 */
#include "tools/soundsynth/SoundBook.h"

#include <cmath>
#include <initializer_list>

#include "tools/soundsynth/Synth.h"

namespace soundsynth {
namespace {

// The recipes and SampleRate() share this value, so the rate written to a file matches its
// samples. Frequencies above half of it, 11025 Hz, cannot be represented.
constexpr int kRate = 22050;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Hz(int note) {
    // Twelve steps double the frequency: C5 is 72, so 440 * 2^(3/12) gives about 523 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Note numbers used below.
enum : int {
    C3 = 48,
    D3 = 50,
    E3 = 52,
    F3 = 53,
    G3 = 55,
    A3 = 57,
    B3 = 59,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    Fs4 = 66,
    G4 = 67,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    C6 = 84,
    E6 = 88,
    G6 = 91,
};

// Makes a tone with a 4 ms attack and a 30 ms release and leaves glide and vibrato off. Callers
// that set freq themselves pass note 0 as a placeholder. A decay of 0 holds the level until the
// release.
Tone Pluck(double start, int note, double amp, Wave wave = Wave::Triangle, double decay = 0.12,
           double length = 0.4) {
    Tone t;
    t.start = start;
    t.freq = Hz(note);
    t.amp = amp;
    t.wave = wave;
    t.decay = decay;
    t.length = length;
    t.attack = 0.004;
    t.release = 0.03;
    return t;
}

std::vector<std::int16_t> Click() {
    Synth s(kRate, 0.06);
    Tone t = Pluck(0, 0, 0.8, Wave::Sine, 0.012, 0.05);
    t.freq = 1900;
    t.freqEnd = 1100;
    t.attack = 0.001;
    s.Add(t);
    // The values follow the field order of NoiseBurst: start, length, amp, cutoff, cutoffEnd,
    // highPass, attack, decay, release. Swapping two of its double fields would change the sounds
    // without a compile error. The cutoffEnd of 0 keeps the cut-off at 4000 Hz.
    s.Add(NoiseBurst{0, 0.008, 0.25, 4000, 0, true, 0.0005, 0.003, 0.004});
    s.Normalize(0.6);
    return s.Pcm();
}

std::vector<std::int16_t> NewGame() {
    Synth s(kRate, 0.8);
    int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i)
        s.Add(Pluck(i * 0.07, notes[i], 0.5, Wave::Triangle, 0.15, 0.5));
    // Starts at 4 * 0.07 = 0.28 s, the next step after the four-note run, and ends at 0.78 s, just
    // inside the buffer.
    s.Add(Pluck(0.28, E6, 0.2, Wave::Bell, 0.2, 0.5));
    s.Echo(0.11, 0.25, 0.3);
    s.Normalize(0.7);
    return s.Pcm();
}

std::vector<std::int16_t> Dig() {
    Synth s(kRate, 0.14);
    s.Add(NoiseBurst{0, 0.1, 0.9, 900, 250, false, 0.001, 0.03, 0.03});
    Tone t = Pluck(0, 0, 0.7, Wave::Sine, 0.04, 0.12);
    // Replaces the pitch that Pluck took from note 0; the tone falls by more than an octave while
    // it dies away.
    t.freq = 210;
    t.freqEnd = 95;
    s.Add(t);
    s.Normalize(0.7);
    return s.Pcm();
}

std::vector<std::int16_t> Mark() {
    Synth s(kRate, 0.2);
    s.Add(Pluck(0, A5, 0.5, Wave::Soft, 0.03, 0.07));
    // Enters at 55 ms while the first note, 70 ms long, is still fading, so there is no gap
    // between them.
    s.Add(Pluck(0.055, E6, 0.5, Wave::Soft, 0.05, 0.12));
    s.Normalize(0.55);
    return s.Pcm();
}

std::vector<std::int16_t> DigMany() {
    Synth s(kRate, 0.45);
    s.Add(NoiseBurst{0, 0.08, 0.6, 1200, 300, false, 0.001, 0.025, 0.02});
    int notes[] = {G4, B4, D5};
    for (int i = 0; i < 3; ++i)
        s.Add(Pluck(0.02 + i * 0.035, notes[i], 0.4, Wave::Triangle, 0.1, 0.35));
    s.Normalize(0.7);
    return s.Pcm();
}

std::vector<std::int16_t> FloodBlank() {
    Synth s(kRate, 0.6);
    // The cut-off rises here, so the noise brightens as it goes. With decay 0 only the 80 ms
    // attack and the 200 ms release shape its level.
    s.Add(NoiseBurst{0, 0.5, 0.7, 300, 3500, false, 0.08, 0, 0.2});
    Tone t = Pluck(0.02, 0, 0.25, Wave::Sine, 0, 0.5);
    t.freq = Hz(C5);
    // The glide is even in pitch, so halfway through this octave the tone is near 740 Hz, not at
    // the arithmetic middle.
    t.freqEnd = Hz(C6);
    t.attack = 0.05;
    t.release = 0.2;
    s.Add(t);
    s.Normalize(0.55);
    return s.Pcm();
}

std::vector<std::int16_t> Nothing() {
    Synth s(kRate, 0.2);
    Tone t = Pluck(0, 0, 0.6, Wave::Soft, 0.05, 0.16);
    t.freq = 196;
    t.freqEnd = 175;
    s.Add(t);
    s.Normalize(0.45);
    return s.Pcm();
}

std::vector<std::int16_t> Explode() {
    Synth s(kRate, 1.4);
    s.Add(NoiseBurst{0, 1.3, 1.0, 3500, 150, false, 0.002, 0.35, 0.3});
    Tone boom = Pluck(0, 0, 0.9, Wave::Sine, 0.3, 1.0);
    boom.freq = 70;
    boom.freqEnd = 32;
    s.Add(boom);
    // The amplitudes of the three layers add up to more than 1. The buffer holds doubles, so
    // nothing clips before Normalize brings the peak to 0.85.
    s.Add(NoiseBurst{0.05, 0.4, 0.3, 800, 200, false, 0.01, 0.1, 0.1});
    s.Normalize(0.85);
    return s.Pcm();
}

std::vector<std::int16_t> Coin() {
    Synth s(kRate, 0.45);
    // Decay 0 keeps this short note level; the second one starts at 0.07 s, exactly where it ends.
    s.Add(Pluck(0, B5, 0.4, Wave::Soft, 0, 0.07));
    s.Add(Pluck(0.07, E6, 0.45, Wave::Soft, 0.12, 0.35));
    s.Normalize(0.55);
    return s.Pcm();
}

std::vector<std::int16_t> CollectCoin() {
    Synth s(kRate, 0.9);
    int notes[] = {E5, G5, B5, E6, G6, E6};
    for (int i = 0; i < 6; ++i)
        s.Add(Pluck(i * 0.075, notes[i], 0.4, Wave::Bell, 0.09, 0.3));
    // The last note ends at 0.375 + 0.3 = 0.675 s, which leaves 0.225 s for the echo; whatever
    // would fall past 0.9 s is dropped.
    s.Echo(0.09, 0.2, 0.25);
    s.Normalize(0.6);
    return s.Pcm();
}

std::vector<std::int16_t> Okay() {
    Synth s(kRate, 0.8);
    s.Add(Pluck(0, G5, 0.5, Wave::Bell, 0.2, 0.5));
    s.Add(Pluck(0.12, C6, 0.55, Wave::Bell, 0.3, 0.65));
    s.Normalize(0.6);
    return s.Pcm();
}

// A fanfare: a run of notes, then a held chord with a little vibrato on the top note.
std::vector<std::int16_t> Fanfare(std::initializer_list<int> run, double step,
                                  std::initializer_list<int> chord, double hold) {
    // The extra half second leaves room for the echo after the chord. For victory1 this is 3 *
    // 0.12 + 1.0 + 0.5 = 1.86 s.
    double length = run.size() * step + hold + 0.5;
    Synth s(kRate, length);
    double t = 0;
    for (int note : run) {
        s.Add(Pluck(t, note, 0.45, Wave::Soft, 0.1, step * 1.6));
        t += step;
    }
    // The highest note is searched for because the chord need not be sorted: victory3 lists F4
    // last, after C6.
    int top = 0;
    for (int note : chord)
        top = note > top ? note : top;
    for (int note : chord) {
        Tone held = Pluck(t, note, note == top ? 0.4 : 0.28, Wave::Triangle, 0, hold);
        held.attack = 0.02;
        held.release = hold * 0.6;
        if (note == top) {
            held.vibratoHz = 5.5;
            held.vibratoDepth = 0.006;
        }
        s.Add(held);
    }
    // The bass lies an octave below the first note listed, not the lowest one, so the order of the
    // chord matters and it must not be empty.
    s.Add(Pluck(t, chord.begin()[0] - 12, 0.35, Wave::Sine, 0.4, hold));
    s.Echo(0.13, 0.3, 0.25);
    s.Normalize(0.75);
    return s.Pcm();
}

// A sigh: a falling glide with a slow waver, the sound of "aww".
std::vector<std::int16_t> Sigh(std::initializer_list<int> steps, double step, Wave wave) {
    // The last note runs 0.4 s longer than a step, so 0.5 s of extra buffer holds it with 0.1 s to
    // spare.
    double length = steps.size() * step + 0.5;
    Synth s(kRate, length);
    double t = 0;
    std::size_t i = 0;
    for (int note : steps) {
        bool last = ++i == steps.size();
        Tone tone;
        tone.start = t;
        tone.freq = Hz(note);
        // A factor of 0.94 drops the last note by about a semitone; 0.985 bends the earlier ones
        // by only about a quarter of one.
        tone.freqEnd = last ? Hz(note) * 0.94 : Hz(note) * 0.985;
        tone.length = last ? step + 0.4 : step;
        tone.amp = 0.45;
        tone.wave = wave;
        tone.attack = 0.03;
        tone.release = last ? 0.35 : 0.05;
        tone.vibratoHz = last ? 4.5 : 0;
        tone.vibratoDepth = last ? 0.012 : 0;
        s.Add(tone);
        t += step;
    }
    s.Normalize(0.42);
    return s.Pcm();
}

// A stone set on a wooden board: a sharp tick and a short resonance.
std::vector<std::int16_t> Stone(double resonance, double body) {
    Synth s(kRate, 0.12);
    s.Add(NoiseBurst{0, 0.012, 0.8, 3000, 0, true, 0.0003, 0.003, 0.004});
    Tone ring = Pluck(0, 0, 0.5, Wave::Sine, 0.018, 0.08);
    ring.freq = resonance;
    ring.attack = 0.0005;
    s.Add(ring);
    Tone knock = Pluck(0, 0, 0.4, Wave::Sine, 0.025, 0.08);
    knock.freq = body;
    // The knock falls by a fifth of its frequency, such as 420 to 336 Hz for playgo1, while the
    // ring above keeps its pitch.
    knock.freqEnd = body * 0.8;
    knock.attack = 0.0005;
    s.Add(knock);
    s.Normalize(0.65);
    return s.Pcm();
}

// The background music: eight bars at 80 beats a minute (24 s), a soft pad, a plucked
// arpeggio, a bass and a sparse melody over C - Am - F - G - C - Am - Dm - G. It wraps, so the
// loop has no seam.
std::vector<std::int16_t> Bgm() {
    constexpr double beat = 0.75;
    constexpr double bar = 4 * beat;
    // A pad in the last bar starts at 21 s and lasts 3.6 s; wrapping mixes its final 0.6 s into
    // the opening of the loop.
    Synth s(kRate, 8 * bar, /*wrap=*/true);
    const int chords[8][3] = {{C4, E4, G4}, {A3, C4, E4}, {F3, A3, C4}, {G3, B3, D4},
                              {C4, E4, G4}, {A3, C4, E4}, {D4, F4, A4}, {G3, B3, D4}};
    const int roots[8] = {C3, A3 - 12, F3, G3, C3, A3 - 12, D3, G3};
    for (int b = 0; b < 8; ++b) {
        double t0 = b * bar;
        for (int note : chords[b]) {
            Tone pad;
            pad.start = t0;
            // The extra 0.6 s equals the attack of the next pad, so neighbouring chords
            // cross-fade.
            pad.length = bar + 0.6;
            pad.freq = Hz(note);
            pad.amp = 0.09;
            pad.wave = Wave::Sine;
            pad.attack = 0.6;
            pad.release = 0.9;
            pad.vibratoHz = 0.3;
            pad.vibratoDepth = 0.002;
            s.Add(pad);
        }
        // Indexes into the chord, up and down in half-beat steps of 0.375 s; adding 12 plays it an
        // octave above the pad.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e)
            s.Add(Pluck(t0 + e * beat / 2, chords[b][order[e]] + 12, 0.12, Wave::Triangle, 0.18,
                        0.6));
        s.Add(Pluck(t0, roots[b], 0.25, Wave::Sine, 0.6, 1.4));
        s.Add(Pluck(t0 + 2 * beat, roots[b], 0.18, Wave::Sine, 0.5, 1.2));
    }
    // Melody: (bar, beat, note, beats).
    struct M {
        int bar;
        double beat;
        int note;
        double beats;
    };
    const M melody[] = {{0, 0, E5, 1.5}, {0, 1.5, G5, 0.5}, {0, 2, C6, 2},     {1, 0, A5, 2},
                        {1, 2, E5, 2},   {2, 0, F5, 1},     {2, 1, A5, 1},     {2, 2, C6, 2},
                        {3, 0, B5, 1.5}, {3, 1.5, A5, 0.5}, {3, 2, G5, 2},     {4, 0, E5, 1},
                        {4, 1, G5, 1},   {4, 2, C6, 1.5},   {4, 3.5, D5, 0.5}, {5, 0, E5, 3},
                        {6, 0, F5, 1},   {6, 1, A5, 1},     {6, 2, D5, 2},     {7, 0, G5, 2},
                        {7, 2, B4, 2}};
    for (const M& m : melody) {
        // m.bar counts bars from 0, while the plain bar is a length in seconds. The entry {4, 3.5,
        // D5, 0.5} starts at 12 + 2.625 = 14.625 s and lasts 0.875 s.
        Tone t = Pluck(m.bar * bar + m.beat * beat, m.note, 0.16, Wave::Bell, 0.45,
                       m.beats * beat + 0.5);
        t.attack = 0.01;
        t.release = 0.3;
        s.Add(t);
    }
    // The delay is half a beat, so the repeats land on the arpeggio's notes.
    s.Echo(0.375, 0.3, 0.22);
    s.Normalize(0.6);
    return s.Pcm();
}

}  // namespace

int SoundBook::SampleRate() {
    return kRate;
}

// The names also select sounds on the command line, so they must stay unique. Recipes that take
// parameters are wrapped in lambdas because render takes no arguments.
std::vector<SoundBook::Entry> SoundBook::All() {
    return {
        {"bgm", Bgm},
        {"newgame", NewGame},
        {"clickButton", Click},
        {"dig", Dig},
        {"mark", Mark},
        {"digMany", DigMany},
        {"floodBlank", FloodBlank},
        {"nothing", Nothing},
        {"explode", Explode},
        {"coin", Coin},
        {"collectCoin", CollectCoin},
        {"okay", Okay},
        {"victory1",
         [] {
             return Fanfare({C5, E5, G5}, 0.12, {C5, E5, G5, C6}, 1.0);
         }},
        {"victory2",
         [] {
             return Fanfare({G4, C5, E5, G5, E5}, 0.09, {C5, G5, C6, E6}, 0.9);
         }},
        {"victory3",
         [] {
             return Fanfare({F4, A4, C5, F5, A5}, 0.08, {F5, A5, C6, F4}, 1.1);
         }},
        {"sigh1",
         [] {
             return Sigh({A4, F4}, 0.35, Wave::Sine);
         }},
        {"sigh2",
         [] {
             return Sigh({E4, D4, C4}, 0.28, Wave::Soft);
         }},
        {"sigh3",
         [] {
             return Sigh({G4, Fs4, F4, E4}, 0.32, Wave::Triangle);
         }},
        {"playgo1", [] { return Stone(2600, 420); }},
        {"playgo2", [] { return Stone(3100, 380); }},
        {"playgo3", [] { return Stone(2300, 470); }},
    };
}

}  // namespace soundsynth
