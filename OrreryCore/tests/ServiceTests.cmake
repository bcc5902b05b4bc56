# racer_add_test(NAME OrreryCoreServiceTests ...)
