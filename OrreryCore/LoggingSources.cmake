# Logger, log levels, diagnostic log store, serial queue, user defaults, file errors (target_sources(OrreryCore PRIVATE ...)).
target_sources(OrreryCore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileError.cpp ${CMAKE_CURRENT_LIST_DIR}/FileError.h
  ${CMAKE_CURRENT_LIST_DIR}/SafeLoggable.h
  ${CMAKE_CURRENT_LIST_DIR}/LogLevel.cpp ${CMAKE_CURRENT_LIST_DIR}/LogLevel.h
  ${CMAKE_CURRENT_LIST_DIR}/LogTimeFormat.cpp ${CMAKE_CURRENT_LIST_DIR}/LogTimeFormat.h
  ${CMAKE_CURRENT_LIST_DIR}/LogLineFormat.cpp ${CMAKE_CURRENT_LIST_DIR}/LogLineFormat.h
  ${CMAKE_CURRENT_LIST_DIR}/SerialQueue.cpp ${CMAKE_CURRENT_LIST_DIR}/SerialQueue.h
  ${CMAKE_CURRENT_LIST_DIR}/UserDefaults.cpp ${CMAKE_CURRENT_LIST_DIR}/UserDefaults.h
  ${CMAKE_CURRENT_LIST_DIR}/FileSystem.cpp ${CMAKE_CURRENT_LIST_DIR}/FileSystem.h
  ${CMAKE_CURRENT_LIST_DIR}/PosixFiles.cpp ${CMAKE_CURRENT_LIST_DIR}/PosixFiles.h
  ${CMAKE_CURRENT_LIST_DIR}/HomeFolder.cpp ${CMAKE_CURRENT_LIST_DIR}/HomeFolder.h
  ${CMAKE_CURRENT_LIST_DIR}/SystemLog.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemLog.h
  ${CMAKE_CURRENT_LIST_DIR}/DiagnosticLogStore.cpp ${CMAKE_CURRENT_LIST_DIR}/DiagnosticLogStore.h
  ${CMAKE_CURRENT_LIST_DIR}/OrreryLogger.cpp ${CMAKE_CURRENT_LIST_DIR}/OrreryLogger.h)
