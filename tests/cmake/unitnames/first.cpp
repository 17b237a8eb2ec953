/*
 * Returns one more than atoms, through a helper visible only inside this unit.
 */
namespace {

int stepLimit(int atoms)
{
    return atoms + 1;
}

} // namespace

int firstLimit(int atoms)
{
    return stepLimit(atoms);
}
