# Depth tables, their lookups and their validation (target_sources(RavuzUzov PRIVATE ...)).
