// tuvra: the desktop program.
#include "Programa.h"

int main(int argc, char** argv)
{
    return executaPrograma(argc, argv);
}
