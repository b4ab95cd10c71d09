// Finds libbase50 for the linker: in BASE50_LIB_DIR when it is set, else through pkg-config.
use std::env;
use std::path::Path;
use std::process::Command;

fn main() {
    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-env-changed=BASE50_LIB_DIR");
    println!("cargo:rerun-if-env-changed=PKG_CONFIG");
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_PATH");
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_LIBDIR");
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_SYSROOT_DIR");
    let found = match env::var_os("BASE50_LIB_DIR") {
        Some(dir) => library_dir(Path::new(&dir)),
        None => pkg_config(),
    };
    match found {
        Ok(flags) => {
            for flag in flags {
                println!("cargo:{flag}");
            }
        }
        Err(looked) => {
            eprintln!("libbase50 was not found.\n{looked}");
            eprintln!(
                "Install libbase50-dev (its pkg-config file base50.pc), point PKG_CONFIG_PATH at the folder \
                 holding base50.pc, or set BASE50_LIB_DIR to the folder holding libbase50.so (base50.dll and \
                 libbase50.dll.a on Windows), for example a build tree's conversion/ folder."
            );
            std::process::exit(1);
        }
    }
}

// The library in a folder the user named, as the linker will look for it there.
fn library_dir(dir: &Path) -> Result<Vec<String>, String> {
    let names = ["libbase50.so", "libbase50.dylib", "libbase50.dll.a", "base50.lib"];
    if !names.iter().any(|name| dir.join(name).exists()) {
        return Err(format!(
            "BASE50_LIB_DIR is {}, which holds none of {}.",
            dir.display(),
            names.join(", ")
        ));
    }
    Ok(vec![format!("rustc-link-search=native={}", dir.display()), "rustc-link-lib=base50".to_string()])
}

// The -L and -l flags pkg-config gives for base50 (the program PKG_CONFIG names, if set).
fn pkg_config() -> Result<Vec<String>, String> {
    let program = env::var("PKG_CONFIG").unwrap_or_else(|_| "pkg-config".to_string());
    let output = Command::new(&program)
        .args(["--libs", "base50"])
        .output()
        .map_err(|error| format!("BASE50_LIB_DIR is not set, and {program} could not be run: {error}."))?;
    if !output.status.success() {
        return Err(format!(
            "BASE50_LIB_DIR is not set, and `{program} --libs base50` failed:\n{}",
            String::from_utf8_lossy(&output.stderr).trim_end()
        ));
    }
    let libs = String::from_utf8_lossy(&output.stdout);
    let mut flags = Vec::new();
    for word in libs.split_whitespace() {
        if let Some(dir) = word.strip_prefix("-L") {
            flags.push(format!("rustc-link-search=native={dir}"));
        } else if let Some(name) = word.strip_prefix("-l") {
            flags.push(format!("rustc-link-lib={name}"));
        }
    }
    Ok(flags)
}
