# bash completion for ardix-cli

# Every control name, from the first column of "ardix-cli list".
_ardix_cli_controls()
{
    "$1" list 2>/dev/null | cut -f1
}

# The chooser boxes, from the lines after "Chooser boxes" in "ardix-cli report --help".
_ardix_cli_chooser_boxes()
{
    "$1" report --help 2>/dev/null | sed -n '/^Chooser boxes/,$ { /^ /p }'
}

_ardix_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]} command="" word words=""
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            run | list | report | batch | decode | check) command=$word; break ;;
        esac
    done
    case $command in
        "") words="run list report batch decode check --help --version" ;;
        list) words="--help $(_ardix_cli_controls "$program")" ;;
        report)
            case $prev in
                --tick | --untick) words=$(_ardix_cli_chooser_boxes "$program") ;;
                *) [[ $cur != -* ]] || words="--full --reduced --tick --untick --feedback --no-feedback --help" ;;
            esac
            ;;
        run) [[ $cur != -* ]] || words="--json --save --help" ;;
        batch) [[ $cur != -* ]] || words="--full --reduced --feedback --no-feedback --jobs --force --help" ;;
        decode) [[ $cur != -* ]] || words="--explain --help" ;;
        check) [[ $cur != -* ]] || words="--help" ;;
    esac
    # Without words, the script and file arguments fall back to file names.
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -o default -F _ardix_cli ardix-cli
