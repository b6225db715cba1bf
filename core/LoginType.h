#pragma once
#include <cstdint>

// The ways of signing in, stored as their integers.
enum class LoginType : int32_t { None = 0, Guest = 1, Apple = 2, GooglePlay = 3, Custom = 4 };
