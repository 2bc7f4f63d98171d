#pragma once

// Start-up step of the producer parameters: with a live parameter row whose
// base year is not this year, shows the warning; start-up goes on.
void verificaAnoBase();
