// The program's entry point; the application object is built up by the engine.
int main(int, char**)
{
    return 0;
}
