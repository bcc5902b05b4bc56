# Tokens, dates, versions, configuration, service models, sign-in checks, temporary folders (target_sources(OrreryCore PRIVATE ...)).
