# SPDX-License-Identifier: MIT
# bash completion for base50-cli: verbs, options and encodings.
_base50_cli() {
    local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD-1]}
    # bash splits words at '=' (COMP_WORDBREAKS): --encoding=w comes as --encoding, =, w, and the
    # value completed is the text after the '='.
    if [[ $current == = ]]; then
        current=
    elif [[ $previous == = && $COMP_CWORD -ge 2 ]]; then
        previous=${COMP_WORDS[COMP_CWORD-2]}
    fi
    case $previous in
        --encoding) COMPREPLY=($(compgen -W "utf-8 windows-1252" -- "$current")); return ;;
        -f|--field|-d|--delimiter) COMPREPLY=(); return ;;
    esac
    case $current in
        --encoding=*) COMPREPLY=($(compgen -W "utf-8 windows-1252" -- "${current#--encoding=}")); return ;;  # '=' not a word break
        -*)
            COMPREPLY=($(compgen -W "--delimiter= --encoding= --field= --header --header= --help --lenient
                                      --strict --version -d -f -h" -- "$current"))
            [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace
            return ;;
    esac
    local word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        [[ $word == encode || $word == decode ]] && { COMPREPLY=(); return; }  # items follow the verb
    done
    COMPREPLY=($(compgen -W "encode decode" -- "$current"))
}
complete -F _base50_cli base50-cli
