// How a program of ours hands large freed buffers back to the system: called first thing in main().
#pragma once

// Photos are decoded into buffers of a few megabytes on several threads. Served by mmap, each goes back to
// the system when freed; glibc's heap raises its own threshold after the first one and keeps them instead,
// so that a publish of a hundred photos held three times the memory it needed. Does nothing elsewhere.
void ReturnLargeBuffersToSystem();
