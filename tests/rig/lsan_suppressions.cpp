// LeakSanitizer's list of known leaks for the test binary (read only by the
// sanitizer builds). Hamlib 4.5's network model leaves about 750 bytes behind
// each time a rig is opened again in the same process; the reconnect tests
// do that on purpose. Qt Multimedia's PulseAudio client, which finds no sound
// server on a test machine, leaves its failed connection's context behind in
// libpulse when the voice player's tests start it. Nothing of the program's
// own is suppressed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libhamlib.so\n"
           "leak:libpulse.so\n";
}
