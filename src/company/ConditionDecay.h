#pragma once

// How far the network has grown for the decay of safety and sanitation: 0 before Line5 is
// expanded, 1 with Line5 expanded, 2 with Line5 and Busan1 expanded (Busan1 alone counts as 0).
int ConditionDecayTier();

// An integer drawn from lo to hi, both included.
int DrawBetween(int lo, int hi);
