#!/usr/bin/env python3
"""Synthesises the game's sound effects and its background loop into assets/audio/.

Standard library only. Every clip is built from additive tones, envelopes and noise drawn from a
random.Random with a fixed seed per clip, and the WAV writer emits no timestamps, so running the
script again writes byte-identical files.

    python3 tools/audio/synth.py            # writes every clip
    python3 tools/audio/synth.py --out DIR  # somewhere else (used to check the committed files)
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 44100
MUSIC_RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as "A4", "C#5" or "Bb3" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    semis += (int(rest) - 4) * 12
    return 440.0 * 2.0 ** (semis / 12.0)


class Track:
    """A mono float buffer that voices are mixed into."""

    def __init__(self, seconds, rate=RATE):
        self.rate = rate
        self.data = [0.0] * int(seconds * rate)

    def add(self, start, samples):
        first = int(start * self.rate)
        for i, s in enumerate(samples):
            j = first + i
            if 0 <= j < len(self.data):
                self.data[j] += s

    def add_wrapped(self, start, samples):
        """Mixes with wrap-around, so tails at the end of a loop sound at its start."""
        first = int(start * self.rate)
        n = len(self.data)
        for i, s in enumerate(samples):
            self.data[(first + i) % n] += s

    def normalise(self, peak):
        top = max(1e-9, max(abs(s) for s in self.data))
        self.data = [s * peak / top for s in self.data]

    def fade(self, fade_in, fade_out):
        n = len(self.data)
        a = int(fade_in * self.rate)
        b = int(fade_out * self.rate)
        for i in range(min(a, n)):
            self.data[i] *= i / a
        for i in range(min(b, n)):
            self.data[n - 1 - i] *= i / b

    def write(self, path):
        frames = bytearray()
        for s in self.data:
            v = max(-1.0, min(1.0, s))
            frames += struct.pack("<h", int(round(v * 32767)))
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(self.rate)
            w.writeframes(bytes(frames))


def envelope(t, attack, decay):
    """Fast attack, exponential decay."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq, seconds, rate=RATE, attack=0.004, decay=0.15, partials=((1, 1.0),), glide=0.0,
         vibrato=0.0):
    """A tone of a few harmonics; `glide` bends the pitch by that factor over its length."""
    out = []
    phase = [0.0] * len(partials)
    n = int(seconds * rate)
    for i in range(n):
        t = i / rate
        f = freq * (1.0 + glide * t / seconds) * (1.0 + vibrato * math.sin(TAU * 5.5 * t))
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += TAU * f * mult / rate
            s += amp * math.sin(phase[k])
        out.append(s * envelope(t, attack, decay))
    return out


def bell(freq, seconds, rate=RATE, decay=0.25):
    # Slightly inharmonic partials give the glassy, coin-like ring.
    return tone(freq, seconds, rate, attack=0.002, decay=decay,
                partials=((1, 1.0), (2.76, 0.35), (5.4, 0.12), (8.93, 0.05)))


def pluck(freq, seconds, rate=RATE, decay=0.2):
    return tone(freq, seconds, rate, attack=0.003, decay=decay,
                partials=((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08)))


def noise(rng, seconds, rate=RATE, attack=0.002, decay=0.05, low_pass=0.3, sweep=0.0):
    """Filtered white noise; `sweep` moves the one-pole filter's cut-off over the sound."""
    out = []
    y = 0.0
    n = int(seconds * rate)
    for i in range(n):
        t = i / rate
        a = max(0.01, min(0.99, low_pass + sweep * t / seconds))
        y += a * (rng.uniform(-1.0, 1.0) - y)
        out.append(y * envelope(t, attack, decay))
    return out


def scaled(samples, gain):
    return [s * gain for s in samples]


# --- The effects -------------------------------------------------------------------------------


def click(rng):
    t = Track(0.09)
    t.add(0.0, tone(1800, 0.06, decay=0.012, partials=((1, 1.0), (2.1, 0.3))))
    t.add(0.0, scaled(noise(rng, 0.02, decay=0.004, low_pass=0.6), 0.4))
    t.normalise(0.55)
    return t


def click_button(rng):
    # The general button press: a round "pop" a little lower and softer than "click".
    t = Track(0.12)
    t.add(0.0, tone(900, 0.1, decay=0.025, glide=0.5, partials=((1, 1.0), (2, 0.25))))
    t.add(0.0, scaled(noise(rng, 0.02, decay=0.005, low_pass=0.4), 0.3))
    t.normalise(0.55)
    return t


def dl_btn(rng):
    t = Track(0.22)
    t.add(0.0, pluck(note("E5"), 0.12, decay=0.05))
    t.add(0.06, pluck(note("B5"), 0.16, decay=0.07))
    t.add(0.0, scaled(noise(rng, 0.015, decay=0.004, low_pass=0.5), 0.2))
    t.normalise(0.6)
    return t


def dl_btn2(rng):
    t = Track(0.4)
    for i, n in enumerate(("C6", "E6", "G6")):
        t.add(i * 0.045, bell(note(n), 0.3, decay=0.09))
    t.add(0.0, scaled(noise(rng, 0.02, decay=0.005, low_pass=0.7), 0.15))
    t.normalise(0.6)
    return t


def receive_view(rng):
    # A reward popup: a rising sparkle that lands on a warm chord.
    t = Track(1.1)
    run = ("C5", "E5", "G5", "C6", "E6", "G6")
    for i, n in enumerate(run):
        t.add(i * 0.055, bell(note(n), 0.5, decay=0.12))
    for n in ("C5", "E5", "G5", "C6"):
        t.add(0.34, scaled(tone(note(n), 0.75, attack=0.02, decay=0.3,
                                partials=((1, 1.0), (2, 0.3), (3, 0.1)), vibrato=0.003), 0.5))
    for i in range(10):
        t.add(0.3 + rng.uniform(0.0, 0.5), scaled(bell(rng.uniform(2500, 4200), 0.15, decay=0.03), 0.2))
    t.normalise(0.65)
    t.fade(0.0, 0.1)
    return t


def purchase(rng):
    # "Ka-ching": a mechanical thunk and drawer noise, then two bright bells.
    t = Track(0.8)
    t.add(0.0, scaled(tone(110, 0.08, decay=0.02, glide=-0.4), 0.9))
    t.add(0.0, scaled(noise(rng, 0.09, decay=0.03, low_pass=0.25), 0.6))
    t.add(0.07, bell(note("E6"), 0.6, decay=0.2))
    t.add(0.12, bell(note("A6"), 0.65, decay=0.25))
    t.normalise(0.65)
    t.fade(0.0, 0.08)
    return t


def forbidden(rng):
    # A soft, low "uh-uh": two descending hollow notes.
    t = Track(0.42)
    hollow = ((1, 1.0), (3, 0.3), (5, 0.12))
    t.add(0.0, tone(note("D4"), 0.17, attack=0.01, decay=0.08, partials=hollow))
    t.add(0.18, tone(note("A3"), 0.24, attack=0.01, decay=0.1, partials=hollow, glide=-0.04))
    t.add(0.0, scaled(noise(rng, 0.03, decay=0.01, low_pass=0.15), 0.15))
    t.normalise(0.55)
    t.fade(0.0, 0.04)
    return t


def slide(rng):
    # A paper swoosh: noise swept from dull to bright with a quick swell.
    t = Track(0.28)
    swoosh = noise(rng, 0.28, attack=0.09, decay=0.07, low_pass=0.05, sweep=0.5)
    t.add(0.0, swoosh)
    t.normalise(0.5)
    t.fade(0.0, 0.03)
    return t


def special_coin_show(rng):
    # Reward coins fly: a shower of small high bells.
    t = Track(0.9)
    notes = ("E6", "G#6", "B6", "E7")
    for i in range(14):
        start = i * 0.045 + rng.uniform(0.0, 0.015)
        t.add(start, scaled(bell(note(notes[i % 4]), 0.3, decay=0.06), 0.6 + 0.4 * rng.random()))
    t.normalise(0.6)
    t.fade(0.0, 0.1)
    return t


def wheel(rng):
    # A spinning wheel's ratchet: ticks that slow down and a little ding at the end.
    t = Track(2.3)
    time = 0.0
    gap = 0.045
    while time < 1.9:
        t.add(time, scaled(tone(2400 + rng.uniform(-80, 80), 0.03, decay=0.006), 0.7))
        t.add(time, scaled(noise(rng, 0.01, decay=0.002, low_pass=0.7), 0.25))
        time += gap
        gap *= 1.07
    t.add(time + 0.05, bell(note("A5"), 0.35, decay=0.12))
    t.normalise(0.55)
    t.fade(0.0, 0.05)
    return t


def bandit(rng):
    # The bandit takes a share: a comic descending "wah-wah-wah-waah".
    t = Track(1.4)
    brass = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))
    for i, (n, length) in enumerate((("G4", 0.24), ("F#4", 0.24), ("F4", 0.24))):
        t.add(i * 0.26, tone(note(n), length, attack=0.03, decay=0.12, partials=brass))
    t.add(0.78, tone(note("E4"), 0.6, attack=0.03, decay=0.35, partials=brass, vibrato=0.012))
    t.add(0.0, scaled(noise(rng, 0.05, decay=0.02, low_pass=0.2), 0.05))
    t.normalise(0.55)
    t.fade(0.0, 0.1)
    return t


def judge(rng):
    # The judge's gavel: two wooden knocks.
    t = Track(0.6)
    for start in (0.0, 0.22):
        t.add(start, tone(180, 0.15, attack=0.001, decay=0.035, partials=((1, 1.0), (2.3, 0.5),
                                                                          (3.9, 0.25)), glide=-0.3))
        t.add(start, scaled(noise(rng, 0.04, attack=0.001, decay=0.01, low_pass=0.45), 0.6))
    t.normalise(0.65)
    t.fade(0.0, 0.05)
    return t


# --- The background loop -----------------------------------------------------------------------


def background_music(rng):
    """Eight bars of a light, bouncy loop at 112 BPM (I-vi-IV-V, twice). The length is exactly the
    eight bars and every tail wraps to the start, so the loop has no seam."""
    rate = MUSIC_RATE
    beat = 60.0 / 112.0
    bars = 8
    t = Track(bars * 4 * beat, rate)
    chords = [("C3", ("C4", "E4", "G4")), ("A2", ("A3", "C4", "E4")),
              ("F2", ("F3", "A3", "C4")), ("G2", ("G3", "B3", "D4"))] * 2
    melody = ["E5", "G5", "C6", "G5", "E5", "D5", "C5", "D5",
              "E5", "C5", "A4", "C5", "E5", "D5", "C5", "A4",
              "F5", "A5", "C6", "A5", "F5", "E5", "D5", "C5",
              "D5", "G5", "B5", "G5", "D5", "F5", "E5", "D5"]
    for bar, (bass, triad) in enumerate(chords):
        start = bar * 4 * beat
        for b in range(4):
            # Bass on the beat, an octave jump on the off-beats.
            t.add_wrapped(start + b * beat,
                          scaled(pluck(note(bass), beat * 0.9, rate, decay=0.18), 0.55))
            if b % 2 == 1:
                up = note(bass) * 2
                t.add_wrapped(start + b * beat + beat / 2,
                              scaled(pluck(up, beat * 0.5, rate, decay=0.08), 0.3))
            # Chord stabs on the off-beat.
            for n in triad:
                t.add_wrapped(start + b * beat + beat / 2,
                              scaled(pluck(note(n), beat * 0.45, rate, decay=0.07), 0.18))
            # Hi-hat on every half beat, slightly humanised.
            for h in range(2):
                hat = noise(rng, 0.05, rate, attack=0.001, decay=0.012, low_pass=0.95)
                t.add_wrapped(start + b * beat + h * beat / 2 + rng.uniform(0, 0.004),
                              scaled(hat, 0.12 if h else 0.08))
        # Melody: one bell note per half beat of the first two beats, the rest held.
        phrase = melody[(bar % 4) * 8:(bar % 4) * 8 + 8]
        for i, n in enumerate(phrase):
            if bar >= 4 and i % 2 == 1:
                continue  # the second half breathes a little more
            t.add_wrapped(start + i * beat / 2,
                          scaled(bell(note(n), beat * 1.2, rate, decay=0.22), 0.32))
    t.normalise(0.5)
    return t


# Clip name -> (builder, seed). The names are what the game asks the audio player for.
CLIPS = {
    "click": (click, 11),
    "Click_Butoon": (click_button, 12),
    "DL_Btn": (dl_btn, 13),
    "DL_Btn2": (dl_btn2, 14),
    "RecvieView2": (receive_view, 15),
    "purchase": (purchase, 16),
    "forbidden": (forbidden, 17),
    "slide": (slide, 18),
    "spcialCoinShow": (special_coin_show, 19),
    "wheel": (wheel, 20),
    "bandit": (bandit, 21),
    "judge": (judge, 22),
    "BgMusic": (background_music, 23),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (build, seed) in CLIPS.items():
        build(random.Random(seed)).write(os.path.join(args.out, name + ".wav"))
        print(name)


if __name__ == "__main__":
    main()
