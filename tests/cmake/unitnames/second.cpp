// Returns a limit of 20, held in a variable private to this unit.
static int ringLimit = 20;

int secondLimit()
{
    return ringLimit;
}
