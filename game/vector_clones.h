#pragma once

// A loop marked DRAVIK_VECTOR_CLONES is compiled twice, plainly and with AVX2, and the wider
// copy is picked at load time where the processor has it. Picking at load time needs an
// indirect function of the ELF loader, which only x86-64 ELF targets have; elsewhere (the
// browser, Windows, other processors) the plain loop is the only one.
#if defined(__x86_64__) && defined(__ELF__)
#define DRAVIK_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define DRAVIK_VECTOR_CLONES
#endif
