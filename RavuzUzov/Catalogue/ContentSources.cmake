# Game content model, queries, validation of the top level and loading (target_sources(RavuzUzov PRIVATE ...)).
