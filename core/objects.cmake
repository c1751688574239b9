# Instance registry, object handlers and instance lists.
target_sources(tr069params PRIVATE
  registry.cc
  tr098_objects.cc
  tr181_network_objects.cc
  tr181_service_objects.cc)
