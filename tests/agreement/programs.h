// Random programs that end and print what they did.
#pragma once

#include <string>

// A source file of `count` programs. Each prints one line: its number, value and trace of effects.
std::string random_programs(unsigned seed, int count);
