# Logger, log levels, diagnostic log store, serial queue, user defaults, file errors (target_sources(OrreryCore PRIVATE ...)).
