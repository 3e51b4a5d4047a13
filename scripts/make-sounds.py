#!/usr/bin/env python3
"""Synthesises the game's sounds into data/sounds (44.1 kHz, 16-bit, mono WAV).

Standard library only; the output is the same on every run (fixed random seeds).
Every effect is brought to the same loudness (the loudest 100 ms window at
SFX_RMS dBFS) with peaks held under -1 dBFS by a soft limiter; the music sits
lower so effects stay clear over it.

    scripts/make-sounds.py          write every file and print its length and level
"""
import array
import math
import os
import random
import struct
import sys
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "sounds")
SR = 44100
SFX_RMS = -16.0
MUSIC_RMS = -22.0
PEAK = 10 ** (-1.0 / 20)
TAU = 2 * math.pi


def buf(seconds):
    return array.array("d", bytes(8 * int(seconds * SR)))


def note_hz(name):
    """'A4' -> 440, 'C#5', 'Bb3'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    k = names[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        k += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((k + (int(rest) - 4) * 12) / 12)


def add(dst, src, at=0.0, gain=1.0):
    o = int(at * SR)
    n = min(len(src), len(dst) - o)
    for i in range(max(0, n)):
        dst[o + i] += src[i] * gain


def tone(freq, dur, partials=((1, 1.0),), attack=0.005, decay=None, sustain=None, release=0.05,
         vibrato=0.0, vib_rate=5.0, glide_to=None):
    """Additive tone. decay: exponential time constant (s) of a plucked/bell sound;
    otherwise a flat note with attack and release."""
    n = int(dur * SR)
    out = array.array("d", bytes(8 * n))
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / SR
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / dur)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t)
        if t < attack:
            env = t / attack
        elif decay is not None:
            env = math.exp(-(t - attack) / decay)
        else:
            env = 1.0 if sustain is None else sustain
        tail = dur - t
        if tail < release:
            env *= max(tail, 0.0) / release
        v = 0.0
        for k, (mul, amp) in enumerate(partials):
            phases[k] += TAU * f * mul / SR
            # higher partials die away faster, as in a struck bar or bell
            pd = env if decay is None else math.exp(-(t) * (mul - 1) * 2.0 / max(decay * 4, 0.05)) * env
            v += amp * pd * math.sin(phases[k])
        out[i] = v
    return out


def bell(freq, dur, decay=0.5, bright=1.0):
    return tone(freq, dur, partials=((1, 1.0), (2.0, 0.35 * bright), (3.01, 0.18 * bright), (4.2, 0.08 * bright)),
                attack=0.002, decay=decay, release=0.03)


def noise(dur, seed=1):
    rnd = random.Random(seed)
    return array.array("d", (rnd.uniform(-1, 1) for _ in range(int(dur * SR))))


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of time."""
    out = array.array("d", bytes(8 * len(x)))
    y = 0.0
    fixed = not callable(cutoff)
    a = 1 - math.exp(-TAU * cutoff / SR) if fixed else 0
    for i, v in enumerate(x):
        if not fixed:
            a = 1 - math.exp(-TAU * cutoff(i / SR) / SR)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return array.array("d", (a - b for a, b in zip(x, lp)))


def envelope(x, fn):
    for i in range(len(x)):
        x[i] *= fn(i / SR)
    return x


def reverb(x, wet=0.25, room=0.82, tail=1.5, wrap=False):
    """Small Schroeder reverb. wrap: the tail folds back onto the start (for loops)."""
    n = len(x)
    total = n if wrap else n + int(tail * SR)
    src = array.array("d", x) + array.array("d", bytes(8 * (total - n)))
    acc = array.array("d", bytes(8 * total))
    laps = 2 if wrap else 1
    for d_ms in (29.7, 37.1, 41.1, 43.7):
        d = int(d_ms * SR / 1000)
        line_ = array.array("d", bytes(8 * d))
        filt = 0.0
        p = 0
        for lap in range(laps):
            for i in range(total):
                outv = line_[p]
                filt = outv * 0.7 + filt * 0.3
                line_[p] = src[i] + filt * room
                p = (p + 1) % d
                if lap == laps - 1:
                    acc[i] += outv
    for d_ms, gcoef in ((5.0, 0.7), (1.7, 0.7)):
        d = int(d_ms * SR / 1000)
        line_ = array.array("d", bytes(8 * d))
        p = 0
        res = array.array("d", bytes(8 * total))
        for lap in range(laps):
            for i in range(total):
                bufv = line_[p]
                inp = acc[i]
                outv = -inp * gcoef + bufv
                line_[p] = inp + bufv * gcoef
                p = (p + 1) % d
                res[i] = outv
        acc = res
    out = array.array("d", bytes(8 * total))
    for i in range(total):
        out[i] = (src[i] if i < n else 0.0) * (1 - wet) + acc[i] * wet * 0.25
    return out


def window_rms_db(x, win=0.1):
    w = int(win * SR)
    best = 0.0
    for s in range(0, max(1, len(x) - w + 1), w // 4):
        seg = x[s:s + w]
        if not seg:
            break
        r = math.sqrt(sum(v * v for v in seg) / len(seg))
        best = max(best, r)
    return 20 * math.log10(best) if best > 0 else -120.0


def master(x, target_db, fade=True):
    """Level to the target loudness, then soft-limit the peaks under -1 dBFS."""
    # remove any DC offset first (keeps a loop's seam continuous too)
    mean = sum(x) / len(x)
    x = array.array("d", (v - mean for v in x))
    gain = 10 ** ((target_db - window_rms_db(x)) / 20)
    out = array.array("d", bytes(8 * len(x)))
    knee = PEAK * 0.7
    for i, v in enumerate(x):
        v *= gain
        a = abs(v)
        if a > knee:
            a = knee + (PEAK - knee) * math.tanh((a - knee) / (PEAK - knee))
            v = a if v > 0 else -a
        out[i] = v
    # short fades so no file starts or ends with a click
    f = min(int(0.003 * SR), len(out) // 4) if fade else 0
    for i in range(f):
        out[i] *= i / f
        out[-1 - i] *= i / f
    return out


USES = {
    "touch.wav": "each touch of the station scene: a soft two-note tick",
    "button.wav": "menu and panel buttons: a short click",
    "purchase.wav": "a purchase that went through: drawer clack, bell and coins",
    "card_pack_open.wav": "opening a card pack: foil tear and whoosh (card clip 0)",
    "card_reveal.wav": "the drawn card turning over: rising sparkle (card clip 1)",
    "peddler.wav": "the peddler event's hunt start: a short cheerful ditty",
    "level_up.wav": "level up: arpeggio and chord",
    "toast.wav": "a toast or popup notice: soft two-note pop",
    "error.wav": "a refusal (not enough money, limit reached): low falling two notes",
    "door_chime.wav": "train doors opening/closing: two-tone chime, struck twice",
    "warning.wav": "crime or warning alert: alternating two-tone beeps",
    "crime_won.wav": "a crime solved: a quick police-whistle trill, then a bright rising fanfare",
    "crime_lost.wav": "a crime lost: a slow sliding-down horn and a low thud",
    "train_arrival.wav": "the train's arrival: rumble and wheel clacks slowing down, brake squeal, air hiss (about 4.2 s to the stop)",
    "train_departure.wav": "the train pulling away: air release, rising motor and rumble, clacks speeding up and fading",
    "bgm_loop.wav": "background music, a calm 30 s loop (64 bpm, 8 bars); loops seamlessly, play with loops = -1",
}


def write_readme():
    rows = ["# Game sounds", "",
            "Made by `scripts/make-sounds.py` (standard library only; rerun it to rebuild them, and this file).",
            "All are 44.1 kHz, 16-bit, mono WAV. Effects are levelled to the same loudness (loudest 100 ms at",
            "%d dBFS) with peaks under -1 dBFS; the music sits at %d dBFS so effects stay clear over it." % (SFX_RMS, MUSIC_RMS), "",
            "| file | length | use |", "|---|---|---|"]
    for name in WRITTEN_ALL:
        with wave.open(os.path.join(OUT, name)) as w:
            secs = w.getnframes() / w.getframerate()
        rows.append("| `%s` | %.2f s | %s |" % (name, secs, USES[name]))
    with open(os.path.join(OUT, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(rows) + "\n")


WRITTEN_ALL = list(USES)


def write(name, x, target_db=SFX_RMS, fade=True):
    x = master(x, target_db, fade)
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in x))
    peak = max(abs(v) for v in x)
    print("%-20s %6.2f s  loudest 100 ms %6.1f dBFS  peak %5.1f dBFS" % (
        name, len(x) / SR, window_rms_db(x), 20 * math.log10(peak)))
    WRITTEN.append(name)


WRITTEN = []

# ================================================================= effects


def sfx_touch():
    x = buf(0.16)
    add(x, bell(note_hz("E6"), 0.16, decay=0.045, bright=0.6), 0.0, 0.7)
    add(x, bell(note_hz("B6"), 0.14, decay=0.035, bright=0.4), 0.012, 0.45)
    click = lowpass(noise(0.004, 3), 6000)
    add(x, click, 0, 0.3)
    return x


def sfx_button():
    x = buf(0.07)
    add(x, lowpass(noise(0.006, 5), 4000), 0, 0.6)
    add(x, tone(1250, 0.05, attack=0.001, decay=0.012), 0.001, 0.6)
    add(x, tone(620, 0.05, attack=0.001, decay=0.016), 0.001, 0.4)
    return x


def sfx_purchase():
    x = buf(1.1)
    # the drawer's mechanical clack
    clack = envelope(lowpass(noise(0.06, 7), 2500), lambda t: math.exp(-t / 0.012))
    add(x, clack, 0.0, 0.9)
    add(x, envelope(lowpass(noise(0.05, 8), 1800), lambda t: math.exp(-t / 0.01)), 0.07, 0.7)
    # the bell
    add(x, bell(note_hz("C7"), 0.9, decay=0.32, bright=1.2), 0.09, 0.7)
    add(x, bell(note_hz("G6"), 0.8, decay=0.28), 0.09, 0.35)
    # a few coins
    rnd = random.Random(9)
    for k in range(5):
        f = rnd.uniform(3200, 4600)
        add(x, tone(f, 0.08, partials=((1, 1), (1.5, 0.4)), attack=0.001, decay=0.02), 0.2 + k * 0.045 + rnd.uniform(0, 0.02), 0.25)
    return x


def sfx_card_pack():
    x = buf(0.9)
    rnd = random.Random(11)
    # foil tearing: crackle that grows, then a soft whoosh
    tear = noise(0.4, 12)
    crackle = array.array("d", bytes(8 * len(tear)))
    for i in range(len(tear)):
        t = i / SR
        burst = 1.0 if rnd.random() < 0.04 + t * 0.25 else 0.25
        crackle[i] = tear[i] * burst * (0.3 + t * 2.0)
    add(x, highpass(crackle, 1500), 0.0, 0.6)
    whoosh = envelope(noise(0.55, 13), lambda t: math.sin(math.pi * min(t / 0.55, 1)) ** 2)
    whoosh = lowpass(whoosh, lambda t: 400 + 3000 * (t / 0.55))
    add(x, whoosh, 0.32, 1.2)
    add(x, tone(note_hz("G5"), 0.4, attack=0.05, decay=0.15, glide_to=note_hz("D6")), 0.38, 0.25)
    return x


def sfx_card_reveal():
    x = buf(1.4)
    for k, nm in enumerate(("C6", "E6", "G6", "C7")):
        add(x, bell(note_hz(nm), 0.9, decay=0.28, bright=0.8), k * 0.075, 0.5)
    add(x, bell(note_hz("E7"), 1.0, decay=0.4, bright=0.5), 0.32, 0.35)
    rnd = random.Random(14)
    for k in range(10):   # shimmer
        add(x, tone(rnd.uniform(5000, 8000), 0.06, attack=0.002, decay=0.015), 0.3 + k * 0.05, 0.12)
    return reverb(x, wet=0.3, tail=0.6)


def square_soft(freq, dur, decay=0.18):
    return tone(freq, dur, partials=((1, 1.0), (3, 0.25), (5, 0.1)), attack=0.004, decay=decay, release=0.03)


def sfx_peddler():
    # a cheerful street-seller's ditty, our own
    mel = [("G5", 0.5), ("E5", 0.5), ("G5", 0.5), ("A5", 0.5), ("G5", 1), ("E5", 0.5), ("C5", 0.5),
           ("D5", 0.5), ("E5", 0.5), ("D5", 0.5), ("G4", 0.5), ("C5", 1.5)]
    beat = 0.16
    total = sum(d for _, d in mel) * beat + 0.6
    x = buf(total)
    t = 0.0
    for nm, d in mel:
        add(x, square_soft(note_hz(nm), d * beat + 0.15, decay=0.12 + 0.05 * d), t, 0.45)
        t += d * beat
    for k, nm in enumerate(("C4", "G3", "A3", "E3", "F3", "G3", "C4")):
        add(x, tone(note_hz(nm), 2 * beat + 0.1, partials=((1, 1), (2, 0.3)), attack=0.005, decay=0.12), k * 2 * beat, 0.35)
    return reverb(x, wet=0.18, tail=0.4)


def sfx_level_up():
    x = buf(1.9)
    for k, nm in enumerate(("C5", "E5", "G5", "C6")):
        add(x, square_soft(note_hz(nm), 0.3, decay=0.1), k * 0.09, 0.4)
        add(x, bell(note_hz(nm), 0.4, decay=0.12, bright=0.6), k * 0.09, 0.25)
    for nm in ("C5", "E5", "G5", "C6", "E6"):
        add(x, tone(note_hz(nm), 1.2, partials=((1, 1), (2, 0.3), (3, 0.12)), attack=0.01, decay=0.45, vibrato=0.004), 0.38, 0.22)
    add(x, bell(note_hz("G6"), 1.0, decay=0.35), 0.38, 0.25)
    return reverb(x, wet=0.25, tail=0.6)


def sfx_toast():
    x = buf(0.4)
    add(x, tone(note_hz("G5"), 0.25, partials=((1, 1), (2, 0.15)), attack=0.003, decay=0.06), 0, 0.6)
    add(x, tone(note_hz("C6"), 0.3, partials=((1, 1), (2, 0.15)), attack=0.003, decay=0.09), 0.08, 0.6)
    return x


def sfx_error():
    x = buf(0.45)
    add(x, tone(note_hz("E4"), 0.16, partials=((1, 1), (2, 0.5), (3, 0.35), (4, 0.2)), attack=0.004, decay=0.09), 0, 0.5)
    add(x, tone(note_hz("C4"), 0.28, partials=((1, 1), (2, 0.5), (3, 0.35), (4, 0.2)), attack=0.004, decay=0.12), 0.14, 0.5)
    return lowpass(x, 2200)


def sfx_door_chime():
    # two tones, struck twice; a soft bell timbre
    x = buf(2.2)
    for t0, nm in ((0.0, "A5"), (0.42, "F#5"), (0.95, "A5"), (1.37, "F#5")):
        add(x, bell(note_hz(nm), 0.9, decay=0.32, bright=0.5), t0, 0.6)
        add(x, tone(note_hz(nm) / 2, 0.9, attack=0.003, decay=0.3), t0, 0.25)
    return reverb(x, wet=0.25, tail=0.5)


def sfx_warning():
    x = buf(1.8)
    for k in range(4):
        t0 = k * 0.42
        add(x, tone(880, 0.2, partials=((1, 1), (3, 0.3), (5, 0.12)), attack=0.005, release=0.03), t0, 0.5)
        add(x, tone(659, 0.2, partials=((1, 1), (3, 0.3), (5, 0.12)), attack=0.005, release=0.03), t0 + 0.21, 0.5)
    return lowpass(x, 3500)


def sfx_crime_won():
    x = buf(1.3)
    for k in range(3):
        add(x, tone(2200, 0.07, partials=((1, 1), (2, 0.2)), attack=0.003, release=0.02, vibrato=0.03, vib_rate=30), k * 0.08, 0.25)
    for k, nm in enumerate(("G4", "C5", "E5")):
        add(x, tone(note_hz(nm), 0.16, partials=((1, 1), (2, 0.45), (3, 0.25)), attack=0.006, decay=0.12), 0.28 + k * 0.1, 0.45)
    for nm in ("C5", "E5", "G5", "C6"):
        add(x, tone(note_hz(nm), 0.8, partials=((1, 1), (2, 0.4), (3, 0.2)), attack=0.01, decay=0.35, vibrato=0.004), 0.58, 0.22)
    return reverb(x, wet=0.2, tail=0.5)


def sfx_crime_lost():
    x = buf(1.4)
    add(x, tone(note_hz("A3"), 0.9, partials=((1, 1), (2, 0.6), (3, 0.4), (4, 0.2)), attack=0.02, release=0.2,
                glide_to=note_hz("D3"), vibrato=0.01, vib_rate=6), 0.0, 0.5)
    thud = envelope(lowpass(noise(0.3, 88), 180), lambda u: math.exp(-u / 0.07))
    add(x, thud, 0.9, 1.2)
    return lowpass(x, 2500)


def sfx_train_arrival():
    dur = 5.0
    x = buf(dur + 0.5)
    speed = lambda t: max(0.0, 1 - t / 4.2) ** 1.3   # slowing to a stop at 4.2 s
    # rumble: low noise whose level and brightness follow the speed
    rum = noise(dur, 21)
    rum = lowpass(rum, lambda t: 90 + 500 * speed(t))
    rum = lowpass(rum, 200)
    envelope(rum, lambda t: min(t / 0.8, 1) * (0.25 + 0.75 * speed(t)) * (1 if t < dur - 0.4 else (dur - t) / 0.4))
    add(x, rum, 0, 6.0)
    # wheel clacks over the rail joints, further apart as it slows
    t = 0.2
    k = 0
    while t < 4.1:
        click = envelope(lowpass(noise(0.05, 30 + k), 900), lambda u: math.exp(-u / 0.012))
        add(x, click, t, 0.5 * (0.3 + speed(t)))
        add(x, click, t + 0.09 * (1.3 - speed(t)), 0.4 * (0.3 + speed(t)))
        t += 0.26 + 0.9 * (1 - speed(t))
        k += 1
    # brake squeal rising in at the end
    sq = tone(2650, 2.0, partials=((1, 1), (1.5, 0.2)), attack=0.6, release=0.3, vibrato=0.006, vib_rate=7)
    envelope(sq, lambda u: math.sin(math.pi * min(u / 2.0, 1)) ** 1.5)
    add(x, sq, 2.3, 0.12)
    # air hiss as it stands
    hiss = highpass(noise(0.9, 40), 3000)
    envelope(hiss, lambda u: min(u / 0.05, 1) * math.exp(-u / 0.35))
    add(x, hiss, 4.25, 0.35)
    return x


def sfx_train_departure():
    dur = 5.0
    x = buf(dur + 0.3)
    speed = lambda t: min(1.0, max(0.0, (t - 0.5) / 4.0)) ** 0.8   # pulls away after the brake release
    hiss = highpass(noise(0.6, 41), 2500)
    envelope(hiss, lambda u: min(u / 0.02, 1) * math.exp(-u / 0.2))
    add(x, hiss, 0.0, 0.3)
    rum = lowpass(lowpass(noise(dur, 42), lambda t: 90 + 500 * speed(t)), 200)
    envelope(rum, lambda t: min(max(t - 0.3, 0) / 1.0, 1) * (0.25 + 0.75 * speed(t)) * (1 if t < dur - 1.2 else (dur - t) / 1.2))
    add(x, rum, 0, 6.0)
    # motor whine rising with speed
    whine = tone(300, dur - 0.5, partials=((1, 1), (2, 0.3)), attack=0.8, release=1.0, glide_to=900)
    add(x, whine, 0.5, 0.05)
    t = 1.0
    k = 0
    while t < dur - 0.6:
        click = envelope(lowpass(noise(0.05, 70 + k), 900), lambda u: math.exp(-u / 0.012))
        fade = min(1.0, (dur - t) / 1.5)
        add(x, click, t, 0.45 * (0.3 + speed(t)) * fade)
        add(x, click, t + 0.09 * (1.3 - speed(t)), 0.35 * (0.3 + speed(t)) * fade)
        t += 0.26 + 0.9 * (1 - speed(t))
        k += 1
    return x


# ================================================================= music
BPM = 64
BEAT = 60.0 / BPM
BARS = 8
LOOP = BARS * 4 * BEAT   # 30 s


def epiano(freq, dur, vel=1.0):
    return tone(freq, dur, partials=((1, 1.0), (2, 0.22), (3, 0.06), (7.1, 0.02)), attack=0.006, decay=0.9, release=0.25)


def marimba(freq, dur):
    return tone(freq, dur, partials=((1, 1.0), (4.0, 0.18), (9.2, 0.04)), attack=0.002, decay=0.35, release=0.08)


def music():
    chords = [("F3", ["A3", "C4", "E4", "F4"]), ("D3", ["F3", "A3", "C4", "E4"]), ("Bb2", ["D4", "F4", "A4", "Bb3"]),
              ("C3", ["E3", "G3", "C4", "D4"]), ("F3", ["A3", "C4", "E4", "G4"]), ("A2", ["G3", "C4", "E4", "A3"]),
              ("Bb2", ["D4", "F4", "A4", "C5"]), ("C3", ["E3", "G3", "Bb3", "D4"])]
    # melody in beats: (bar, beat, note, length)
    melody = [(0, 0, "C5", 1.5), (0, 1.5, "A4", 0.5), (0, 2, "G4", 1), (0, 3, "A4", 1),
              (1, 0, "F4", 2), (1, 2.5, "A4", 0.5), (1, 3, "C5", 1),
              (2, 0, "D5", 1.5), (2, 1.5, "C5", 0.5), (2, 2, "A4", 2),
              (3, 0, "G4", 3), (3, 3, "E4", 1),
              (4, 0, "F4", 1), (4, 1, "A4", 1), (4, 2, "C5", 1), (4, 3, "E5", 1),
              (5, 0, "D5", 1.5), (5, 1.5, "C5", 0.5), (5, 2, "A4", 2),
              (6, 0, "Bb4", 1), (6, 1, "A4", 1), (6, 2, "F4", 1), (6, 3, "D5", 1),
              (7, 0, "C5", 2.5), (7, 3, "G4", 1)]
    x = buf(LOOP + 4.0)
    rnd = random.Random(50)
    for bar, (root, notes) in enumerate(chords):
        t0 = bar * 4 * BEAT
        # pad chord, held for the bar
        for nm in notes:
            add(x, tone(note_hz(nm), 4 * BEAT + 0.4, partials=((1, 1), (2, 0.12)), attack=0.5, release=1.0, vibrato=0.002, vib_rate=4.5), t0, 0.05)
        # electric piano on beats 1 and 3 (off-beat push on the "and" of 2)
        for b, vel in ((0, 1.0), (1.5, 0.6), (2, 0.8)):
            for nm in notes[:3]:
                add(x, epiano(note_hz(nm), 1.6), t0 + b * BEAT + rnd.uniform(0, 0.012), 0.07 * vel)
        # soft bass
        for b, mul in ((0, 1.0), (2.5, 1.0), (3, 2 ** (7 / 12))):
            add(x, tone(note_hz(root) / 2 * mul, 1.0 * BEAT, partials=((1, 1), (2, 0.25)), attack=0.01, decay=0.5, release=0.1), t0 + b * BEAT, 0.22)
        # quiet arpeggio in eighths
        arp = notes + notes[1:3]
        for k in range(8):
            nm = arp[k % len(arp)]
            add(x, marimba(note_hz(nm) * 2, 0.5), t0 + k * BEAT / 2, 0.035 if k % 2 else 0.05)
        # brushed shaker on the off-beats
        for k in range(4):
            sh = envelope(highpass(noise(0.09, 60 + bar * 4 + k), 5000), lambda u: math.exp(-u / 0.025))
            add(x, sh, t0 + (k + 0.5) * BEAT, 0.05)
    for bar, beat, nm, length in melody:
        add(x, marimba(note_hz(nm), length * BEAT + 0.4), bar * 4 * BEAT + beat * BEAT, 0.2)
        add(x, tone(note_hz(nm), length * BEAT + 0.3, partials=((1, 1), (2, 0.1)), attack=0.03, decay=0.8, release=0.2), bar * 4 * BEAT + beat * BEAT, 0.06)
    # fold what rings past the loop end back onto the start so the loop is seamless
    n = int(LOOP * SR)
    for i in range(n, len(x)):
        x[i - n] += x[i]
    x = x[:n]
    return reverb(x, wet=0.3, room=0.84, wrap=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    jobs = [("touch.wav", sfx_touch), ("button.wav", sfx_button), ("purchase.wav", sfx_purchase),
            ("card_pack_open.wav", sfx_card_pack), ("card_reveal.wav", sfx_card_reveal), ("peddler.wav", sfx_peddler),
            ("level_up.wav", sfx_level_up), ("toast.wav", sfx_toast), ("error.wav", sfx_error),
            ("door_chime.wav", sfx_door_chime), ("warning.wav", sfx_warning), ("crime_won.wav", sfx_crime_won),
            ("crime_lost.wav", sfx_crime_lost), ("train_arrival.wav", sfx_train_arrival),
            ("train_departure.wav", sfx_train_departure)]
    for name, fn in jobs:
        if not only or name in only:
            write(name, fn())
    if not only or "bgm_loop.wav" in only:
        write("bgm_loop.wav", music(), MUSIC_RMS, fade=False)
    total = sum(os.path.getsize(os.path.join(OUT, f)) for f in os.listdir(OUT) if f.endswith(".wav"))
    print("total %.2f MB" % (total / 1e6))
    write_readme()


if __name__ == "__main__":
    main()
