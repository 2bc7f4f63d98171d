#pragma once

// Start-up step of the producer parameters: with a live parameter row whose
// base year is not this year, shows the warning; start-up goes on.
void verificaAnoBase();

// Start-up step: discards every phonogram left under a temporary id by a run
// that stopped while one was being entered. A failure is shown and start-up goes on.
void descartaFonogramasTemporarios();
