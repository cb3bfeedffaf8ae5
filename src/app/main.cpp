// Kelvad's entry point: no arguments are read; every file is found beside the program.
#include "app/main_window.h"

int main(int argc, char** argv) { return kelvad::RunKelvad(argc, argv); }
