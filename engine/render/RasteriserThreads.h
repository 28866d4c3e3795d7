#pragma once
// How many threads Mesa's software rasteriser (llvmpipe) draws with, chosen before the first
// OpenGL context exists (the driver reads LP_NUM_THREADS once, when it starts).
//
// Left to itself the driver starts one thread per CPU. The frame's own thread then competes
// with them: while it builds the next draws one rasteriser thread waits for a core, and the
// last tiles of each batch finish on one thread while the other core idles. Twice as many
// threads as CPUs keeps every core busy to the frame's end. A 1280x720 ride frame on two
// cores: 60 -> 78 frames/s (two threads -> four; bench/render.cpp); four cores: 106 -> 122.
// A driver on a graphics card does not read the variable.
namespace engine {

// The thread count for `cpus` usable CPUs: twice as many, at least 1, at most 16 (the most
// the driver starts).
int RasteriserThreadsFor(int cpus);

// Sets LP_NUM_THREADS for this process to RasteriserThreadsFor(the CPUs it may run on: its
// affinity, so a process pinned to two cores counts two) unless it is already set: a value
// the user gave is kept. Returns the value in force afterwards (0 when unset and unknown).
int ChooseRasteriserThreads();

}  // namespace engine
