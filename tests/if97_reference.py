#!/usr/bin/env python3
"""IAPWS-IF97 saturation temperatures from python3-iapws, an implementation
apart from the calculator's, for the IF97 test to compare with.

Prints one line for each of 250 gage pressures in psi, spread evenly in the
logarithm of the absolute pressure across the equation's range: the gage
pressure and Tsat in kelvin, both to 17 digits. The absolute pressure is
the gage plus one standard atmosphere, converted from the pound, standard
gravity and the inch. Exits with status 3 and a message on the standard
error stream when python3-iapws is missing."""

import math
import sys

try:
    from iapws.iapws97 import _TSat_P
except ImportError:
    print("python3-iapws is not installed (Debian: python3-iapws)", file=sys.stderr)
    sys.exit(3)

ATM_PSI = 14.696
PA_PER_PSI = 0.45359237 * 9.80665 / 0.0254**2
LOWEST_PA, HIGHEST_PA = 611.213, 22.064e6
COUNT = 250

for i in range(COUNT):
    # Just inside the ends, so that no rounding takes a pressure out of range.
    fraction = 1e-9 + (1 - 2e-9) * i / (COUNT - 1)
    p_pa = math.exp(math.log(LOWEST_PA) + fraction * (math.log(HIGHEST_PA) - math.log(LOWEST_PA)))
    gage = p_pa / PA_PER_PSI - ATM_PSI
    t = _TSat_P((gage + ATM_PSI) * PA_PER_PSI / 1e6)
    print(f"{gage:.17g} {t:.17g}")
