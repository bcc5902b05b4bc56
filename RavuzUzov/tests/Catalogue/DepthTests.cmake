# racer_add_test(NAME RavuzUzovCatalogueDepthTests ...)
