(* SPDX-License-Identifier: MIT *)
(* SPDX-FileCopyrightText: 2026 the qv_strutils authors *)
(* Machine models for the proof that Frama-C 25 lacks: its own models all
   have a signed plain char, and its big-endian one is not a gcc model, so it
   would not know __builtin_expect.  Each model below is named after the
   target whose word size, byte order and char signedness it takes; the
   preprocessor gets the matching -m32/-m64 and -funsigned-char.  Loaded
   with -load-script (which needs ocamlfind). *)

let model name (base : Cil_types.mach) ~bits ~little_endian =
  File.new_machdep name
    { base with
      Cil_types.char_is_unsigned = true;
      little_endian;
      cpp_arch_flags = [ (if bits = 64 then "-m64" else "-m32"); "-funsigned-char" ];
      version = name }

let () =
  model "qv_aarch64" Machdeps.gcc_x86_64 ~bits:64 ~little_endian:true;
  model "qv_armhf" Machdeps.gcc_x86_32 ~bits:32 ~little_endian:true;
  model "qv_s390x" Machdeps.gcc_x86_64 ~bits:64 ~little_endian:false;
  model "qv_powerpc" Machdeps.gcc_x86_32 ~bits:32 ~little_endian:false
