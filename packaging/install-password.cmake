# Run by `cmake --install`: writes the initial password file into the program folder when it has none.
# Given: initpassword, the tool that writes it.
set(password_file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/unins000.dll")
if(EXISTS "${password_file}")
  message(STATUS "Kept: ${password_file}")
else()
  message(STATUS "Installing: ${password_file}")
  execute_process(COMMAND "${initpassword}" "${password_file}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not write the password file ${password_file}")
  endif()
endif()
