(* SPDX-License-Identifier: MIT *)
(* SPDX-FileCopyrightText: 2026 the qv_strutils authors *)
(* Machine models for the proof that Frama-C 25 lacks.  Its own models all
   have a signed plain char, its 16-bit one has 32-bit pointers, and its
   big-endian one and its Windows one are not gcc models, so they would not
   know __builtin_expect.  Each model below is a gcc model named after the
   targets whose data model it takes; the preprocessor gets the matching
   -m16/-m32/-m64 and char signedness.  Loaded with -load-script (which
   needs ocamlfind). *)

let register name (m : Cil_types.mach) = File.new_machdep name { m with Cil_types.version = name }

(* Unsigned plain char, either byte order, ILP32 or LP64. *)
let unsigned_char name (base : Cil_types.mach) ~bits ~little_endian =
  register name
    { base with
      Cil_types.char_is_unsigned = true;
      little_endian;
      cpp_arch_flags = [ (if bits = 64 then "-m64" else "-m32"); "-funsigned-char" ] }

(* The AVR (avr-gcc): 16-bit int, size_t, ptrdiff_t and pointers, 32-bit
   long, 64-bit long long, 32-bit float, double and long double, signed
   char, every type aligned to one byte. *)
let avr =
  { Machdeps.gcc_x86_16 with
    Cil_types.sizeof_ptr = 2;
    sizeof_double = 4;
    sizeof_longdouble = 4;
    alignof_short = 1;
    alignof_int = 1;
    alignof_long = 1;
    alignof_longlong = 1;
    alignof_ptr = 1;
    alignof_float = 1;
    alignof_double = 1;
    alignof_longdouble = 1;
    alignof_str = 1;
    alignof_fun = 1;
    alignof_aligned = 1;
    char_is_unsigned = false;
    cpp_arch_flags = [ "-m16"; "-fsigned-char" ] }

(* 64-bit Windows, LLP64 (MinGW-w64 and clang-cl): 32-bit int and long,
   64-bit long long and pointers, size_t and ptrdiff_t long long, a 16-bit
   wchar_t, signed char. *)
let llp64 =
  { Machdeps.gcc_x86_64 with
    Cil_types.sizeof_long = 4;
    alignof_long = 4;
    size_t = "unsigned long long";
    ptrdiff_t = "long long";
    wchar_t = "unsigned short";
    char_is_unsigned = false;
    cpp_arch_flags = [ "-m64"; "-fsigned-char" ] }

let () =
  unsigned_char "qv_aarch64" Machdeps.gcc_x86_64 ~bits:64 ~little_endian:true;
  unsigned_char "qv_armhf" Machdeps.gcc_x86_32 ~bits:32 ~little_endian:true;
  unsigned_char "qv_s390x" Machdeps.gcc_x86_64 ~bits:64 ~little_endian:false;
  unsigned_char "qv_powerpc" Machdeps.gcc_x86_32 ~bits:32 ~little_endian:false;
  register "qv_avr" avr;
  register "qv_llp64" llp64
