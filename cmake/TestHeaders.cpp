// The unit that makes the tests' precompiled header (cmake/TestHeaders.h); it has no code of its own.
