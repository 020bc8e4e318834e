# The keys of the UI description's cipher. They ship inside the library, so they hide the text and protect nothing.

set(VANTOR_UI_DESCRIPTION_KEY "56616e746f722055492064657363722e" CACHE STRING
    "Key with which the UI description is enciphered and deciphered: 32 hexadecimal digits")
set(VANTOR_DEFAULT_CIPHER_KEY "48616c76616e652064656661756c742e" CACHE STRING
    "Key of a key holder that is given none: 32 hexadecimal digits")

foreach(key VANTOR_UI_DESCRIPTION_KEY VANTOR_DEFAULT_CIPHER_KEY)
  string(LENGTH "${${key}}" length)
  if(NOT length EQUAL 32 OR NOT "${${key}}" MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "${key} must be 32 hexadecimal digits")
  endif()
endforeach()
