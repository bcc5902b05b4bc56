# racer_add_test(NAME RavuzUzovCatalogueContentTests ...)
