;;; eglot_test.el --- Emacs's own LSP client, Eglot, against dictionary-lsp, in batch.
;; Run: emacs --batch -Q -l tests/emacs/eglot_test.el SERVER LIST FILE
;; with the README's Eglot setup in tests/emacs/setup.el (read from the README by run.sh). It
;; opens FILE (a text with "Teh" first), waits for Flymake's diagnostics, applies the first code
;; action for the first one and checks the text. Exits 0 when all holds, 1 otherwise.
;; Debian's elpa-eglot, from its site folder, which -Q leaves out.
(require 'package)
(add-to-list 'package-directory-list "/usr/share/emacs/site-lisp/elpa")
(package-initialize)
(require 'eglot)
(require 'flymake)
(let* ((server (nth 0 command-line-args-left))
       (list (nth 1 command-line-args-left))
       (file (nth 2 command-line-args-left))
       (setup (nth 3 command-line-args-left)))
  (setq command-line-args-left nil)
  (load setup nil t)
  ;; The setup names dictionary-lsp and the system's list: this test's server and list instead.
  (setq eglot-server-programs
        (mapcar (lambda (entry)
                  (if (and (consp (cdr entry)) (equal (cadr entry) "dictionary-lsp"))
                      (cons (car entry) (list server list))
                    entry))
                eglot-server-programs))
  (defun fail (why)
    (princ (format "eglot test: %s\n" why))
    (kill-emacs 1))
  (find-file file)
  (text-mode)
  (apply #'eglot (eglot--guess-contact))
  (let ((waited 0))
    (while (and (null (flymake-diagnostics)) (< waited 100))
      (accept-process-output nil 0.1)
      (setq waited (1+ waited))))
  (let ((diagnostics (flymake-diagnostics)))
    (unless diagnostics (fail "no diagnostics"))
    (princ (format "flymake: %s\n"
                   (mapconcat (lambda (d) (flymake-diagnostic-text d)) diagnostics " | "))))
  (let* ((server-object (eglot-current-server))
         (actions (jsonrpc-request
                   server-object :textDocument/codeAction
                   (list :textDocument (eglot--TextDocumentIdentifier)
                         :range (list :start (eglot--pos-to-lsp-position 1)
                                      :end (eglot--pos-to-lsp-position 4))
                         :context (list :diagnostics [])))))
    (unless (and (vectorp actions) (> (length actions) 0)) (fail "no code action"))
    (eglot--apply-workspace-edit (plist-get (aref actions 0) :edit)))
  (let ((first-line (buffer-substring-no-properties (point-min) (line-end-position))))
    (princ (format "after the first code action: %s\n" first-line))
    (kill-emacs (if (equal first-line "The fox is quick.") 0 1))))
