# racer_add_test(NAME OrreryCoreLoggingTests ...)
