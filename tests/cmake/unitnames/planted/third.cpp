// The same private name as first.cpp's: fine alone, a clash in one unit with it.
static int stepLimit(int atoms)
{
    return atoms + 2;
}

int thirdLimit(int atoms)
{
    return stepLimit(atoms);
}
