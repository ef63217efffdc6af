;;; flyspell.el --- Emacs through Enchant: flyspell marks the misspellings, ispell suggests.
;; Run: emacs --batch -Q -l tests/enchant/flyspell.el FILE FLAGGED FIRST-SUGGESTION
;; with Enchant's ordering naming the provider to test first. Exits 1 when Emacs flags other
;; words than FLAGGED (space-separated, in order) or offers another first suggestion for the
;; first of them.
(require 'flyspell)
(require 'ispell)
(let* ((file (nth 0 command-line-args-left))
       (expected (split-string (nth 1 command-line-args-left) " "))
       (first-suggestion (nth 2 command-line-args-left))
       (flagged nil))
  (setq ispell-program-name "enchant-2")
  (setq ispell-dictionary "en_US")
  (find-file file)
  (text-mode)
  (flyspell-mode 1)
  (flyspell-buffer)
  (dolist (overlay (overlays-in (point-min) (point-max)))
    (when (flyspell-overlay-p overlay)
      (push (cons (overlay-start overlay)
                  (buffer-substring-no-properties (overlay-start overlay) (overlay-end overlay)))
            flagged)))
  (setq flagged (mapcar #'cdr (sort flagged (lambda (a b) (< (car a) (car b))))))
  (princ (format "flyspell flagged: %s\n" (mapconcat #'identity flagged " ")))
  ;; What ispell-word offers for a word: its process's answer, as ispell-word reads it.
  (let* ((answer (ispell--run-on-word (car expected)))
         (offered (and (listp answer) (car (nth 2 answer)))))
    (princ (format "ispell offers for %s: %s\n" (car expected) offered))
    (setq command-line-args-left nil)
    (kill-emacs (if (and (equal flagged expected) (equal offered first-suggestion)) 0 1))))
