// instruments.h -- the band: every pitched instrument the tracks and jingles play
#pragma once
#include "synth.h"

// Columns: wave, {attack, decay, sustain, release} (s), gain, detune (cents), cutoff (Hz),
// cutoff boost (Hz), filter decay (s), Q, FM ratio, FM index, FM decay (s), vibrato (cents), vibrato rate (Hz), pulse width.
const Instrument instFlute     = {waveTriangle, {0.07f, 0.30f, 0.80f, 0.30f}, 0.55f,  0.0f, 2600.0f,    0.0f, 0.10f, 0.7f, 0.0f,  0.0f, 0.10f, 14.0f, 5.2f, 0.5f};
// The filter opens at cutoff plus boost, 2000 Hz here, and slides back toward 1500 Hz with a time
// constant of 0.15 s.
const Instrument instClarinet  = {waveSquare,   {0.05f, 0.30f, 0.75f, 0.30f}, 0.32f,  0.0f, 1500.0f,  500.0f, 0.15f, 0.7f, 0.0f,  0.0f, 0.10f, 10.0f, 4.8f, 0.5f};
// Sustain 0 makes the note die away by itself, 1.404 s after it starts, however long it is held.
// Cutoff 0 makes playNote skip the filter.
const Instrument instEPiano    = {waveFm,       {0.004f,1.40f, 0.00f, 0.35f}, 0.40f,  0.0f,    0.0f,    0.0f, 0.10f, 0.7f, 1.0f,  1.6f, 0.35f,  0.0f, 0.0f, 0.5f};
// Any detune other than 0 switches on a second oscillator in playNote; both share one modulator
// phase.
const Instrument instPiano     = {waveFm,       {0.003f,2.20f, 0.00f, 0.40f}, 0.42f,  3.0f, 3200.0f,    0.0f, 0.10f, 0.7f, 1.0f,  2.2f, 0.22f,  0.0f, 0.0f, 0.5f};
// An FM ratio that is not a whole number puts the partials off the harmonic series, which gives
// the metallic ring.
const Instrument instBell      = {waveFm,       {0.002f,1.60f, 0.00f, 0.60f}, 0.30f,  0.0f,    0.0f,    0.0f, 0.10f, 0.7f, 3.5f,  2.4f, 0.50f,  0.0f, 0.0f, 0.5f};
const Instrument instMusicBox  = {waveFm,       {0.002f,0.90f, 0.00f, 0.40f}, 0.26f,  0.0f,    0.0f,    0.0f, 0.10f, 0.7f, 5.0f,  1.3f, 0.12f,  0.0f, 0.0f, 0.5f};
// A note shorter than the 0.8 s attack is released from the level it has reached: held 0.4 s, it
// peaks at half.
const Instrument instWarmPad   = {waveSaw,      {0.80f, 1.00f, 0.80f, 1.20f}, 0.20f,  9.0f, 1100.0f,    0.0f, 0.10f, 0.6f, 0.0f,  0.0f, 0.10f,  0.0f, 0.0f, 0.5f};
const Instrument instStrings   = {waveSaw,      {0.45f, 0.80f, 0.85f, 0.90f}, 0.20f,  7.0f, 1900.0f,    0.0f, 0.10f, 0.6f, 0.0f,  0.0f, 0.10f,  7.0f, 5.0f, 0.5f};
const Instrument instSoftBass  = {waveTriangle, {0.01f, 0.40f, 0.70f, 0.15f}, 0.65f,  0.0f,  700.0f,    0.0f, 0.10f, 0.7f, 0.0f,  0.0f, 0.10f,  0.0f, 0.0f, 0.5f};
const Instrument instCello     = {waveSaw,      {0.08f, 0.50f, 0.85f, 0.30f}, 0.42f,  4.0f,  650.0f,    0.0f, 0.10f, 0.7f, 0.0f,  0.0f, 0.10f,  8.0f, 5.0f, 0.5f};
// The filter falls from 2080 Hz toward 380 Hz; after 0.08 s it stands near 1005 Hz.
const Instrument instSynthBass = {waveSaw,      {0.003f,0.20f, 0.60f, 0.06f}, 0.55f,  0.0f,  380.0f, 1700.0f, 0.08f, 2.0f, 0.0f,  0.0f, 0.10f,  0.0f, 0.0f, 0.5f};
// Pulse width counts for wavePulse alone, so the 0.5 in the other rows has no effect; waveSquare
// has its own fixed 0.5.
const Instrument instLead      = {wavePulse,    {0.01f, 0.20f, 0.75f, 0.12f}, 0.30f,  6.0f, 3400.0f,    0.0f, 0.10f, 0.9f, 0.0f,  0.0f, 0.10f, 18.0f, 5.5f, 0.3f};
const Instrument instBrass     = {waveSaw,      {0.02f, 0.30f, 0.60f, 0.15f}, 0.28f, 10.0f,  900.0f, 2400.0f, 0.12f, 0.8f, 0.0f,  0.0f, 0.10f,  0.0f, 0.0f, 0.5f};
const Instrument instPluck     = {waveSquare,   {0.002f,0.16f, 0.00f, 0.05f}, 0.26f,  0.0f,  600.0f, 3000.0f, 0.05f, 1.2f, 0.0f,  0.0f, 0.10f,  0.0f, 0.0f, 0.5f};
const Instrument instChime     = {waveFm,       {0.002f,0.50f, 0.00f, 0.12f}, 0.50f,  0.0f,    0.0f,    0.0f, 0.10f, 0.7f, 2.0f,  1.5f, 0.15f,  0.0f, 0.0f, 0.5f};
const Instrument instGlass     = {waveFm,       {0.002f,1.20f, 0.00f, 0.40f}, 0.45f,  0.0f,    0.0f,    0.0f, 0.10f, 0.7f, 2.76f, 2.0f, 0.30f,  0.0f, 0.0f, 0.5f};
