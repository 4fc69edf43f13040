# bash completion for pacemeter                                 -*- shell-script -*-
#
# Installed as /usr/share/bash-completion/completions/pacemeter, where
# bash-completion loads it the first time "pacemeter" is completed; it needs
# nothing else from bash-completion. The options come from the program's
# own help, whose option lines read "  --option VALUE   what it does", and
# the workload names from --list-workloads, one "NAME   description" a line,
# so a new option or workload completes without a change here. Both are
# asked once a shell for each program path that is completed.
#
# What an option's value completes to follows the help's value name:
#   a|b (lower-case words)  those words (--arch 64|32, --machine this|ID)
#   NAME                    the workload names
#   FILE, RUN               file names (a RUN may be a JSON file)
#   DIR                     directory names
#   N, SECONDS, TEXT        nothing: the user types it
# An option whose value name ends in "..." takes several values: the words
# after it complete as its values until one begins with "-".

_pacemeter_load() {
  local program=$1
  [[ ${_pacemeter_program-} == "$program" ]] && return 0
  _pacemeter_program=$program
  _pacemeter_options=()
  _pacemeter_workloads=()
  declare -gA _pacemeter_value_of=()
  local line spec name
  while IFS= read -r line; do
    [[ $line == "  --"* ]] || continue
    spec=${line#  }
    spec=${spec%%  *}
    name=${spec%% *}
    _pacemeter_options+=("$name")
    [[ $spec == *" "* ]] && _pacemeter_value_of[$name]=${spec#* }
  done < <("$program" --help 2>/dev/null)
  while IFS= read -r line; do
    [[ $line =~ ^([a-z0-9_.-]+)(\ |$) ]] && _pacemeter_workloads+=("${BASH_REMATCH[1]}")
  done < <("$program" --list-workloads 2>/dev/null)
  return 0
}

# Completes the value of OPTION, whose value name is VALUE_NAME, from CUR.
_pacemeter_value() {
  local value_name=$1 cur=$2
  value_name=${value_name#[}
  value_name=${value_name%%[] .]*}
  case $value_name in
    *"|"*)
      local word words=()
      IFS='|' read -ra words <<<"$value_name"
      for word in "${words[@]}"; do
        [[ $word =~ ^[a-z0-9]+$ ]] && COMPREPLY+=($(compgen -W "$word" -- "$cur"))
      done
      ;;
    NAME) COMPREPLY=($(compgen -W "${_pacemeter_workloads[*]}" -- "$cur")) ;;
    # One name a line, so a name with a blank stays one.
    FILE | RUN)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      ;;
    DIR)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      ;;
  esac
  return 0
}

_pacemeter() {
  local program=${1:-pacemeter}
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  _pacemeter_load "$program"

  # "--option=value": bash splits the word at "=".
  if [[ $cur == "=" && $prev == --* ]]; then
    _pacemeter_value "${_pacemeter_value_of[$prev]-}" ""
    return 0
  fi
  if [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
    _pacemeter_value "${_pacemeter_value_of[${COMP_WORDS[COMP_CWORD - 2]}]-}" "$cur"
    return 0
  fi

  # The nearest option before this word. Its value when it comes just
  # before; when it takes several values, also any later word, as long as
  # the word does not begin an option (after "--" it cannot).
  local i option="" ended=no
  for ((i = COMP_CWORD - 1; i > 0; i--)); do
    case ${COMP_WORDS[i]} in
      --) ended=yes ;;
      --*)
        option=${COMP_WORDS[i]}
        break
        ;;
    esac
  done
  local value_name=""
  [[ -n $option ]] && value_name=${_pacemeter_value_of[$option]-}
  if [[ -n $value_name ]]; then
    local several=no
    [[ $value_name == *"..." || $value_name == *"...]" ]] && several=yes
    if [[ $prev == "$option" && $value_name != "["* ]] ||
      [[ $several == yes && ($ended == yes || $cur != -*) ]]; then
      _pacemeter_value "$value_name" "$cur"
      return 0
    fi
  fi
  if [[ -z $cur || $cur == -* ]]; then
    COMPREPLY=($(compgen -W "${_pacemeter_options[*]}" -- "$cur"))
  fi
  return 0
}
complete -F _pacemeter pacemeter
