# Takes the start-up registration out of the generated socket messages: protoc's
# code adds the file's descriptors to protobuf's pool from a static initialiser,
# which every run of the client paid for (a level run never opens a socket).
# Without it the descriptors are added on first use: reflection, the unknown
# fields, parsing and printing all reach them through AssignDescriptors, which
# adds the file first.
#
#   cmake -DFILE=<generated .pb.cc> -P LazyDescriptors.cmake
file(READ "${FILE}" text)
set(runner "PROTOBUF_ATTRIBUTE_INIT_PRIORITY2 static ::_pbi::AddDescriptorsRunner dynamic_init_dummy_")
string(FIND "${text}" "${runner}" at)
if(at EQUAL -1)
  message(WARNING "${FILE}: no start-up registration found (another protoc?); left as generated")
  return()
endif()
string(REGEX REPLACE "PROTOBUF_ATTRIBUTE_INIT_PRIORITY2 static ::_pbi::AddDescriptorsRunner dynamic_init_dummy_[A-Za-z0-9_]*\\([^)]*\\);"
       "// Added to the pool on first use (LazyDescriptors.cmake)." text "${text}")
file(WRITE "${FILE}" "${text}")
