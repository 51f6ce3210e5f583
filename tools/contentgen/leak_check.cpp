// Read by the leak checker of sanitizer builds: the bold font face is kept for
// the life of the process on purpose (cairo's font cache still points at it).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:boldFace\n";
}
