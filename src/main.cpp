/*
 * Hands control to the host's run, whose answer becomes the exit status.
 */
#include "lib.hpp"

int main() { return vexmoor::host::run(); }
