# cmake -DMSGEN=... -DMSGFMT=... -DTEMPLATE=po/dravik.pot -DOUTPUT=<file.mo> -P this
# The template compiled as a catalogue of its own English texts: the test language finds in
# it which texts are the program's, and shows those lengthened and accented.
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(english ${folder}/template-english.po)
execute_process(COMMAND ${MSGEN} --no-wrap -o ${english} ${TEMPLATE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msgen could not read ${TEMPLATE}")
endif()
file(READ ${english} text)
string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
# Its texts are English ones, whose numbers take English's two forms.
string(REPLACE "nplurals=INTEGER; plural=EXPRESSION;" "nplurals=2; plural=(n != 1);" text
       "${text}")
file(WRITE ${english} "${text}")
execute_process(COMMAND ${MSGFMT} --check-format -o ${OUTPUT} ${english} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msgfmt could not compile the template's texts")
endif()
