#ifndef PMMATHOMATIC_H
#define PMMATHOMATIC_H

// The computer-algebra library is started with the program and cleared at its end.
namespace PmMathomatic {
bool initialise();
void clear();
bool isInitialised();
}

#endif
