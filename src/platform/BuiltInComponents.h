// The engine's own component types (core, UI kit, sprite toolkit) by their scene-data names. Core's registry
// knows none of them, so that core never includes the modules built on it; whoever loads scenes (the app, the
// test world, the benchmarks) calls this first. It also gives scene loads their one step from the UI kit: labels
// take their words from the language tables.
#pragma once

namespace mm {

// Adds every built-in type to the Registry and the load steps; calling it again changes nothing.
void registerBuiltInComponents();

}  // namespace mm
